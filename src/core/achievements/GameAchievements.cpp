#include "core/achievements/GameAchievements.h"

#include "platform/core/Debug.h"

GameAchievements* GameAchievements::Instance() {
    GameAchievements* asset = engine::Resources::Load<GameAchievements>(ResourcePath);
    if (!asset) engine::Debug::LogError("[ZQ] FETAL: AchievementData object NOT Found !!!");
    return asset;
}

const Achievement* GameAchievements::GetAchievementData(const std::string& achievementId) {
    GameAchievements* asset = Instance();
    if (!asset) return nullptr;
    for (const Achievement& achievement : asset->Achievements) {
        if (achievement.Id == achievementId) return &achievement;
    }
    return nullptr;
}
