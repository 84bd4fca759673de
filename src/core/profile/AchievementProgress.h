#pragma once
// Achievement progress as the profile stores it.
#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

class AchievementProgress {
public:
    AchievementProgress() = default;
    AchievementProgress(std::string id, int points, int lastClaimed)
        : Id(std::move(id)), Points(points), LastClaimed(lastClaimed) {}

    std::string Id;
    int Points = 0;
    int LastClaimed = -1;  // index of the last claimed level; -1 before the first claim
};
ENGINE_JSON_RECORD(AchievementProgress, Id, Points, LastClaimed)

// Entries are shared: the profile's operations hand out the stored entry itself.
class AchievementsProgressData {
public:
    std::vector<std::shared_ptr<AchievementProgress>> Progress;
};
ENGINE_JSON_RECORD(AchievementsProgressData, Progress)
