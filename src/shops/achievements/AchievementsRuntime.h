#pragma once
// Adds achievement points and claims levels, one at a time and in order, announcing both.
#include <memory>
#include <string>
#include <vector>

#include "core/profile/AchievementProgress.h"
#include "core/profile/Reward.h"
#include "platform/core/Action.h"

using AchievementProgressUpdateCallback = engine::Action<std::shared_ptr<AchievementProgress>>;
using AchievementClaimedCallback =
    engine::Action<std::shared_ptr<AchievementProgress>, const std::vector<ZQ::RewardingSystem::Reward>&>;

class AchievementsRuntime {
public:
    // Adds points to the stored progress (creating it), saves the profile, raises OnAchievementUpdate.
    static void Increment(const std::string& achievementId, int points);
    // Claims the level right after the last claimed one when its points are reached, saves
    // the profile and raises OnAchievementClaimed with that level's rewards.
    static void ClaimReward(const std::string& achievementId);

    static inline AchievementProgressUpdateCallback OnAchievementUpdate;
    static inline AchievementClaimedCallback OnAchievementClaimed;
};
