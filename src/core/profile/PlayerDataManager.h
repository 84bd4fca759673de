#pragma once
// Holds the player profile for the whole run: loads it once at start-up and saves all of it,
// enciphered under "PPR" in the preference store, whenever any part of the game asks.
#include <memory>
#include <string>

#include "core/common/Singleton.h"
#include "core/profile/PlayerData.h"
#include "platform/core/Action.h"

using StatsChangedCallback = engine::Action<int, int>;  // (gold, cash)

class PlayerDataManager : public ZQ::Common::Singleton<PlayerDataManager> {
public:
    struct LoadResult {
        bool loaded;
        bool firstRun;
        bool operator==(const LoadResult&) const = default;
    };

    // (true, false): the stored profile was read. (false, true): first run; the first-run
    // profile is stored at once. (false, false): the stored profile is unreadable; its text
    // is copied under a backup key and play goes on with the first-run profile in memory.
    static LoadResult LoadData();
    // Stores the whole profile, then tells OnStatsChange. Without a profile: logs, nothing else.
    static void SaveData();

    // The stored look of an owned car itself (true), or a fresh default look (false).
    bool GetCarCustomData(const std::string& carId, std::shared_ptr<ZQ::CarCustomization::CarCustomData>& customData);
    // The owned car's look becomes customData (shared, not copied); saves in any case.
    void SetCarSaveData(const std::string& carId, std::shared_ptr<ZQ::CarCustomization::CarCustomData> customData);

    static int GetWeaponAmmo(const std::string& weaponId);
    // Sets and saves the ammo of an owned weapon; an unknown weapon changes and saves nothing.
    static void UpdateWeaponAmmo(const std::string& weaponId, int newAmmo);

    // The stored entry, or a new unstored {id, 0, -1}.
    static std::shared_ptr<AchievementProgress> GetAchievementProgress(const std::string& achievementId);
    static std::shared_ptr<AchievementProgress> IncrementAchievementPoints(const std::string& achievementId, int amount);
    static std::shared_ptr<AchievementProgress> IncrementAchievementLastClaimed(const std::string& achievementId);
    // Copies the points and last claim into the stored entry and returns it; without one,
    // stores newProgress itself under achievementId and returns null. Saves in both cases.
    static std::shared_ptr<AchievementProgress> SetAchievementProgress(const std::string& achievementId,
                                                                       std::shared_ptr<AchievementProgress> newProgress);

    static inline std::shared_ptr<PlayerData> Data;
    static inline StatsChangedCallback OnStatsChange;
    static inline bool IsDataLoaded = false;

    static constexpr const char* ProfileKey = "PPR";
    // Where an unreadable stored profile is kept (with a number after it when taken).
    static constexpr const char* BackupKey = "PPR_Backup";

protected:
    void Awake() override;

private:
    static std::shared_ptr<PlayerData> FirstRunProfile();
    // A stored value no build of this game wrote (an old build, a hand-edited file) is logged
    // and the default used; the look is checked against the model that shows it.
    static void UseDefaultsOutsideTheTables(PlayerData& profile);
    static void KeepUnreadableProfile(const std::string& text);
    static std::shared_ptr<AchievementProgress> FindAchievement(const std::string& achievementId);
};
