/*
 * Clears the achievement hook on a static-state reset, so increments do nothing until it is set
 * again.
 */
#include "core/contracts/AchievementCounter.h"

#include "platform/core/StaticState.h"

namespace {
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] { AchievementCounter::SetIncrement(nullptr); });
}  // namespace
