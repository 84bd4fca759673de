/*
 * Keeps one shared profile in the static Data and moves it between memory and the preference store
 * as JSON enciphered by Encryption. LoadData has to run first, since it fills Data; until then
 * lookups fall back to defaults and SaveData only logs. The car, ammo and achievement methods work
 * directly on the entries inside Data. A change made by a setter or an increment ends in SaveData,
 * which writes the whole profile again and reports gold and cash to OnStatsChange.
 */
#include "core/profile/PlayerDataManager.h"

#include <stdexcept>

#include "core/profile/Encryption.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/json/JsonUtility.h"
#include "platform/storage/PlayerPrefs.h"

using engine::PlayerPrefs;
using ZQ::Encryption;
using ZQ::CarCustomization::CarCustomData;

// A duplicate destroys itself and only the singleton's object outlives scene changes. The profile
// is static, so neither path touches it.
void PlayerDataManager::Awake() {
    if (Instance() != this) {
        Destroy(gameObject());
        return;
    }
    DontDestroyOnLoad(gameObject());
}

PlayerDataManager::LoadResult PlayerDataManager::LoadData() {
    if (!PlayerPrefs::HasKey(ProfileKey)) {
        // Data is set before SaveData, which reads it from there. This save also reports the
        // starting 25 gold and 10000 cash.
        Data = FirstRunProfile();
        SaveData();
        // False although Data is now filled: the flag means that a stored profile was read, not
        // that a profile exists.
        IsDataLoaded = false;
        return {false, true};
    }
    // Read outside the try block, so that the text is still at hand for the backup when
    // deciphering or parsing fails.
    const std::string stored = PlayerPrefs::GetString(ProfileKey);
    try {
        std::string plain = Encryption::Decrypt(stored);
        engine::JsonResult<PlayerData> profile = engine::JsonUtility::FromJson<PlayerData>(plain);
        // A parse error arrives as a result, not as an exception; throwing it here sends it down
        // the same path as a Decrypt failure.
        if (!profile) throw std::runtime_error(profile.error);
        Data = std::make_shared<PlayerData>(std::move(*profile));
        UseDefaultsOutsideTheTables(*Data);
        IsDataLoaded = true;
        return {true, false};
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            std::string("[PlayerDataManager]: An exception thrown while loading player profile, Exception: ") + e.what());
    }
    // Nothing is lost: the unreadable text stays under its own key, and the game goes on with
    // a first-run profile in memory (stored only when the game next saves).
    KeepUnreadableProfile(stored);
    Data = FirstRunProfile();
    IsDataLoaded = false;
    return {false, false};
}

void PlayerDataManager::SaveData() {
    if (!Data) {
        engine::Debug::LogError("[PlayerDataManager]: SaveData called before a profile was loaded; nothing was saved.");
        return;
    }
    PlayerPrefs::SetString(ProfileKey, Encryption::Encrypt(engine::JsonUtility::ToJson(*Data)));
    // Listeners run after the text has been handed to the store. Gold goes before cash; both are
    // ints, so a swap would still compile.
    OnStatsChange(Data->Stats.Gold, Data->Stats.Cash);
}

void PlayerDataManager::UseDefaultsOutsideTheTables(PlayerData& profile) {
    // The enum can hold a number that names no character, so the raw value is taken for the log: a
    // stored 7 is logged as 7 and becomes Vozudi (0). The correction reaches the store with the
    // next save.
    const int character = static_cast<int>(profile.SelectedCharacter);
    if (profile.SelectedCharacter != Character::Vozudi && profile.SelectedCharacter != Character::Rerir) {
        engine::Debug::LogWarning("[PlayerDataManager]: The profile's SelectedCharacter " + std::to_string(character) +
                                  " is not a character of this build; Vozudi is used.");
        profile.SelectedCharacter = Character::Vozudi;
    }
}

// Builds on the PlayerData constructor, which already adds the starting clothes; the car and
// weapon lists stay empty.
std::shared_ptr<PlayerData> PlayerDataManager::FirstRunProfile() {
    auto profile = std::make_shared<PlayerData>();
    profile->SelectedCharacter = Character::Vozudi;
    profile->CharacterCustomData = std::make_shared<CharacterCustomData>(CharacterCustomData{
        .Outfit = -1, .Tops = 5, .Bottoms = 1, .Shoes = 0, .Hair = 0, .Glasses = -1, .Hat = -1, .Mask = -1,
        .FaceTexture = 0, .HairColor = 0, .SkinColor = 0});
    profile->Stats.Cash = 10000;
    profile->Stats.Gold = 25;
    return profile;
}

// Looks for the first free backup key and never overwrites an earlier, different text. With
// PPR_Backup and PPR_Backup_1 both taken by other texts, the loop moves on to PPR_Backup_2, finds
// it free and stores there.
void PlayerDataManager::KeepUnreadableProfile(const std::string& text) {
    std::string key = BackupKey;
    for (int n = 1; PlayerPrefs::HasKey(key); ++n) {
        if (PlayerPrefs::GetString(key) == text) return;  // kept already by an earlier run
        key = std::string(BackupKey) + "_" + std::to_string(n);
    }
    PlayerPrefs::SetString(key, text);
    engine::Debug::LogWarning("[PlayerDataManager]: The unreadable profile was kept under \"" + key + "\".");
}

bool PlayerDataManager::GetCarCustomData(const std::string& carId, std::shared_ptr<CarCustomData>& customData) {
    if (Data) {
        for (CarData& car : Data->Cars.CarsList) {
            if (car.Id != carId) continue;
            // An owned car without a look gets its default one, shared from now on.
            if (!car.CustomData) car.CustomData = CarCustomData::GetDefaultData(carId);
            // The caller gets the profile's own object: changes to it change the profile at once,
            // but are stored only by a later save.
            customData = car.CustomData;
            return true;
        }
    }
    // No such car, or no profile yet: this look belongs to the caller alone and is not added to
    // the profile.
    customData = CarCustomData::GetDefaultData(carId);
    return false;
}

// An id that is not owned changes no car. A null look is accepted, and GetCarCustomData replaces
// it with the default on the next read.
void PlayerDataManager::SetCarSaveData(const std::string& carId, std::shared_ptr<CarCustomData> customData) {
    if (Data) {
        for (CarData& car : Data->Cars.CarsList) {
            if (car.Id == carId) {
                car.CustomData = std::move(customData);
                break;
            }
        }
    }
    SaveData();
}

// Returns 0 for an empty weapon, an unknown id and a missing profile alike, so 0 does not tell
// whether the weapon is owned.
int PlayerDataManager::GetWeaponAmmo(const std::string& weaponId) {
    if (!Data) return 0;
    for (const WeaponData& weapon : Data->Weapons) {
        if (weapon.WeaponId == weaponId) return weapon.Ammo;
    }
    return 0;
}

// newAmmo replaces the stored count and is not added to it. Each successful call enciphers and
// stores the whole profile.
void PlayerDataManager::UpdateWeaponAmmo(const std::string& weaponId, int newAmmo) {
    if (!Data) return;
    for (WeaponData& weapon : Data->Weapons) {
        if (weapon.WeaponId == weaponId) {
            weapon.Ammo = newAmmo;
            SaveData();
            return;
        }
    }
}

// Returns the stored entry itself, so writing through the pointer changes the profile. Null
// entries in the list are skipped, and null means not found or no profile.
std::shared_ptr<AchievementProgress> PlayerDataManager::FindAchievement(const std::string& achievementId) {
    if (!Data) return nullptr;
    for (const std::shared_ptr<AchievementProgress>& entry : Data->Progress.Achievements.Progress) {
        if (entry && entry->Id == achievementId) return entry;
    }
    return nullptr;
}

std::shared_ptr<AchievementProgress> PlayerDataManager::GetAchievementProgress(const std::string& achievementId) {
    if (auto stored = FindAchievement(achievementId)) return stored;
    return std::make_shared<AchievementProgress>(achievementId, 0, -1);
}

// A first call creates the entry with amount as its points: 5 and then 3 give 5 and then 8.
// Without a profile the new entry is returned but kept nowhere.
std::shared_ptr<AchievementProgress> PlayerDataManager::IncrementAchievementPoints(const std::string& achievementId,
                                                                                    int amount) {
    std::shared_ptr<AchievementProgress> entry = FindAchievement(achievementId);
    if (entry) {
        entry->Points += amount;
    } else {
        entry = std::make_shared<AchievementProgress>(achievementId, amount, -1);
        if (Data) Data->Progress.Achievements.Progress.push_back(entry);
    }
    SaveData();
    return entry;
}

std::shared_ptr<AchievementProgress> PlayerDataManager::IncrementAchievementLastClaimed(const std::string& achievementId) {
    std::shared_ptr<AchievementProgress> entry = FindAchievement(achievementId);
    if (entry) {
        entry->LastClaimed += 1;
    } else {
        // A missing entry counts as last claimed -1, so its first increment gives 0.
        entry = std::make_shared<AchievementProgress>(achievementId, 0, 0);
        if (Data) Data->Progress.Achievements.Progress.push_back(entry);
    }
    SaveData();
    return entry;
}

std::shared_ptr<AchievementProgress> PlayerDataManager::SetAchievementProgress(
    const std::string& achievementId, std::shared_ptr<AchievementProgress> newProgress) {
    std::shared_ptr<AchievementProgress> entry = FindAchievement(achievementId);
    if (entry) {
        // The values are copied rather than the pointer replaced, so whoever already holds the
        // stored entry sees the new ones. A null newProgress leaves the entry as it was.
        if (newProgress) {
            entry->Points = newProgress->Points;
            entry->LastClaimed = newProgress->LastClaimed;
        }
    } else if (newProgress && Data) {
        // Stored under the id it was asked for, so later lookups by that id find it.
        newProgress->Id = achievementId;
        // The profile now shares this object with the caller, whose later changes to it also
        // change the profile.
        Data->Progress.Achievements.Progress.push_back(std::move(newProgress));
    }
    SaveData();
    return entry;
}

namespace {
// Each run (each test of one process) starts without a profile or listeners.
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    PlayerDataManager::Data.reset();
    PlayerDataManager::OnStatsChange = nullptr;
    PlayerDataManager::IsDataLoaded = false;
});
}  // namespace
