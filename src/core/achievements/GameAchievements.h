#pragma once
// The data asset "Achievements": every achievement with its levels in claim order.
#include <string>
#include <vector>

#include "core/common/DataAsset.h"
#include "core/profile/Reward.h"
#include "platform/json/JsonRecord.h"

struct AchievementLevel {
    std::string TitleId;     // translation key of the level's title
    int RequiredPoints = 0;  // counted from zero, not per level
    std::vector<ZQ::RewardingSystem::Reward> Rewards;
};
ENGINE_JSON_RECORD(AchievementLevel, TitleId, RequiredPoints, Rewards)

struct Achievement {
    std::string Id;
    std::vector<AchievementLevel> Levels{AchievementLevel{}};
};
ENGINE_JSON_RECORD(Achievement, Id, Levels)

class GameAchievements : public ZQ::DataAsset<GameAchievements> {
public:
    static constexpr const char* ResourcePath = "Achievements";
    static constexpr const char* AssetName = "AchievementData object";

    std::vector<Achievement> Achievements;  // in display order

    // The first achievement with exactly that id, or null.
    static const Achievement* GetAchievementData(const std::string& achievementId);
};
ENGINE_JSON_RECORD(GameAchievements, Achievements)
