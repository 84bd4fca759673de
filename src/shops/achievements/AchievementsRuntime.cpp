/*
 * Passes achievement changes to the stored profile and tells listeners about the result. Increment
 * and ClaimReward both let PlayerDataManager change the record first and raise their event
 * afterwards with the record it returned. ClaimReward also reads the level table from
 * GameAchievements, and a refused claim is logged and raises nothing.
 */
#include "shops/achievements/AchievementsRuntime.h"

#include "core/achievements/GameAchievements.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"

void AchievementsRuntime::Increment(const std::string& achievementId, int points) {
    std::shared_ptr<AchievementProgress> progress = PlayerDataManager::IncrementAchievementPoints(achievementId, points);
    OnAchievementUpdate(progress);
}

void AchievementsRuntime::ClaimReward(const std::string& achievementId) {
    const Achievement* achievement = GameAchievements::GetAchievementData(achievementId);
    if (!achievement) {
        engine::Debug::LogError("[AchievementsRuntime]::ClaimReward(): No such achievement with id " + achievementId +
                                ".");
        return;
    }
    std::shared_ptr<AchievementProgress> progress = PlayerDataManager::GetAchievementProgress(achievementId);
    // LastClaimed is a level index, so -1 leads to level 0. Widening before the addition keeps a
    // value at the top of int from overflowing.
    const long long next = static_cast<long long>(progress->LastClaimed) + 1;
    // The range tests must stay ahead of the Levels lookup. With three levels and LastClaimed 2,
    // next is 3 and the claim is refused; points equal to RequiredPoints are enough.
    if (next < 0 || next >= static_cast<long long>(achievement->Levels.size()) ||
        progress->Points < achievement->Levels[static_cast<std::size_t>(next)].RequiredPoints) {
        engine::Debug::LogError("[AchievementsRuntime]::ClaimReward(): Achievement " + achievementId +
                                " is not ready to be claimed or already been claimed!");
        return;
    }
    // Copied first: a listener may change the asset's arrays.
    const std::vector<ZQ::RewardingSystem::Reward> rewards = achievement->Levels[static_cast<std::size_t>(next)].Rewards;
    std::shared_ptr<AchievementProgress> claimed = PlayerDataManager::IncrementAchievementLastClaimed(achievementId);
    OnAchievementClaimed(claimed, rewards);
}

namespace {
// The events are static and outlive their listeners' scene, so the reset callback empties them.
// The constant exists only to register it.
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    AchievementsRuntime::OnAchievementUpdate = nullptr;
    AchievementsRuntime::OnAchievementClaimed = nullptr;
});
}  // namespace
