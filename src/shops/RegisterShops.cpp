#include "shops/RegisterShops.h"

#include "core/contracts/AchievementCounter.h"
#include "shops/achievements/AchievementsRuntime.h"

namespace ZQ {

// Core's screens count achievement points through the counter contract.
void RegisterShops() { AchievementCounter::SetIncrement(&AchievementsRuntime::Increment); }

}  // namespace ZQ
