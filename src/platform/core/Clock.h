#pragma once
// Wall clocks (UTC and local), injectable for tests.
#include <chrono>
#include <functional>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint UtcNow();
    static TimePoint LocalNow();  // UtcNow shifted by the local offset
    static std::chrono::seconds LocalOffset();

    static void SetUtcSource(std::function<TimePoint()> source);  // null restores the system clock
    static void SetLocalOffset(std::chrono::seconds offset);
    static void ResetForTests();
};

}  // namespace engine
