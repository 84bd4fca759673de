/*
 * Holds the current quality level as one process-wide index into a fixed list of names, starting
 * at Medium and put back there by a reset hook.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/core/StaticState.h"

namespace engine {
namespace {

constexpr int kDefaultLevel = 2;
int g_level = kDefaultLevel;

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return levels;
}

int QualitySettings::GetQualityLevel() { return g_level; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    // With six names the range is 0 to 5, so 9 becomes 5 and -1 becomes 0.
    g_level = std::clamp(index, 0, static_cast<int>(names().size()) - 1);
}

void QualitySettings::ResetForTests() { g_level = kDefaultLevel; }

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset(&QualitySettings::ResetForTests);
}  // namespace

}  // namespace engine
