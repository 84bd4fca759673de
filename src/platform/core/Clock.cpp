/*
 * Reads UTC and local time from the system unless a source or an offset has been put in; local
 * time is built on UtcNow, so an injected source reaches it too.
 */
#include "platform/core/Clock.h"

#include <ctime>
#include <optional>

#include "platform/core/StaticState.h"

namespace engine {
namespace {
struct ClockState {
    std::function<Clock::TimePoint()> source;
    std::optional<std::chrono::seconds> offset;
};
ClockState& State() {
    static ClockState state;
    return state;
}
}  // namespace

Clock::TimePoint Clock::UtcNow() {
    auto& s = State();
    return s.source ? s.source() : std::chrono::system_clock::now();
}

std::chrono::seconds Clock::LocalOffset() {
    auto& s = State();
    if (s.offset) return *s.offset;
    // The offset is looked up for the moment UtcNow reports, so daylight saving follows an
    // injected date. Two hours ahead of UTC gives 7200.
    std::time_t now = std::chrono::system_clock::to_time_t(UtcNow());
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

// With no fixed offset this calls the source twice, which matters for one that advances on each
// call.
Clock::TimePoint Clock::LocalNow() { return UtcNow() + LocalOffset(); }

void Clock::SetUtcSource(std::function<TimePoint()> source) { State().source = std::move(source); }
void Clock::SetLocalOffset(std::chrono::seconds offset) { State().offset = offset; }
void Clock::ResetForTests() { State() = ClockState{}; }

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset(&Clock::ResetForTests);
}  // namespace

}  // namespace engine
