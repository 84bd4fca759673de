#pragma once
// The player profile: everything the player owns and has done. PlayerDataManager keeps one
// for the whole run; subsystems change it in place and save it whole.
#include <memory>
#include <string>
#include <vector>

#include "core/profile/AchievementProgress.h"
#include "core/profile/CarCustomData.h"
#include "core/profile/CharacterCustomData.h"
#include "core/profile/WeaponType.h"
#include "platform/json/JsonRecord.h"

struct PlayerProfile {
    std::string UserId;
    std::string DisplayName;  // the player's name online; empty means not set
    std::string Name;
    std::string Country;
};
ENGINE_JSON_RECORD(PlayerProfile, UserId, DisplayName, Name, Country)

struct PlayerStats {
    int Cash = 0;
    int Gold = 0;
};
ENGINE_JSON_RECORD(PlayerStats, Cash, Gold)

struct PlayerProgress {
    bool FinishedFirstCinematics = false;
    AchievementsProgressData Achievements;
};
ENGINE_JSON_RECORD(PlayerProgress, FinishedFirstCinematics, Achievements)

enum class Character { Vozudi = 0, Rerir = 1 };

// The clothing items bought in each category.
struct OutfitsPurchaseHistoryData {
    std::vector<std::string> Outfits;
    std::vector<std::string> Tops;
    std::vector<std::string> Bottoms;
    std::vector<std::string> Shoes;
    std::vector<std::string> Glasses;
    std::vector<std::string> Hats;
    std::vector<std::string> Masks;
};
ENGINE_JSON_RECORD(OutfitsPurchaseHistoryData, Outfits, Tops, Bottoms, Shoes, Glasses, Hats, Masks)

struct WeaponData {
    std::string WeaponId;  // key of the weapon's saved ammo
    int WeaponItemId = 0;
    int Ammo = 0;
    WeaponType Type = WeaponType::Melee;
};
ENGINE_JSON_RECORD(WeaponData, WeaponId, WeaponItemId, Ammo, Type)

// An owned car: its catalogue id and its look, shared with the car that shows it.
struct CarData {
    std::string Id;
    std::shared_ptr<ZQ::CarCustomization::CarCustomData> CustomData;
};
ENGINE_JSON_RECORD(CarData, Id, CustomData)

struct PlayerCars {
    std::vector<CarData> CarsList;  // in the order the cars were acquired
};
ENGINE_JSON_RECORD(PlayerCars, CarsList)

class PlayerData {
public:
    PlayerData();

    PlayerProfile Profile;
    PlayerStats Stats;
    PlayerProgress Progress;
    Character SelectedCharacter = Character::Vozudi;
    std::shared_ptr<::CharacterCustomData> CharacterCustomData;  // shared with the character that shows it
    OutfitsPurchaseHistoryData OutfitsPurchaseHistory;
    std::vector<WeaponData> Weapons;
    PlayerCars Cars;

    // Whether a car with exactly that catalogue id is owned.
    bool OwnsCar(const std::string& carId) const;
};
ENGINE_JSON_RECORD(PlayerData, Profile, Stats, Progress, SelectedCharacter, CharacterCustomData, OutfitsPurchaseHistory,
                   Weapons, Cars)
