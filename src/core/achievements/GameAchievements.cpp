/*
 * Scans the asset's list in order; the returned pointer refers into that list, so it must not
 * outlive it.
 */
#include "core/achievements/GameAchievements.h"

const Achievement* GameAchievements::GetAchievementData(const std::string& achievementId) {
    GameAchievements* asset = Instance();
    if (!asset) return nullptr;
    for (const Achievement& achievement : asset->Achievements) {
        if (achievement.Id == achievementId) return &achievement;
    }
    return nullptr;
}
