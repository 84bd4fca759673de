#pragma once
// What core's screens do to the player's achievements: count points towards one. The shops
// subsystem's `AchievementsRuntime` fills it when the shops register; until then nothing counts.
#include <string>

class AchievementCounter {
public:
    using IncrementFunction = void (*)(const std::string& achievementId, int points);

    static void Increment(const std::string& achievementId, int points) {
        if (increment_) increment_(achievementId, points);
    }
    static void SetIncrement(IncrementFunction increment) { increment_ = increment; }

private:
    static inline IncrementFunction increment_ = nullptr;
};
