/*
 * Supplies the inputs that the profile tests share. The profile's contents depend only on the
 * number of cars, so tests can name ids and amounts outright, and it exists only in memory until a
 * test assigns it to PlayerDataManager::Data and saves.
 */
#pragma once
// Profiles for the profile tests: a temporary store directory and a profile with owned cars.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/profile/PlayerData.h"

namespace profile_test {

class TempDirectory {
public:
    TempDirectory() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/profile-test-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDirectory() { std::filesystem::remove_all(path_); }
    // A copy would remove the directory while the other object still uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A well-used profile: cars with decals, weapons, bought clothes and achievement progress.
inline std::shared_ptr<PlayerData> ProfileWithCars(int cars) {
    auto data = std::make_shared<PlayerData>();
    data->Profile.DisplayName = "\xd8\xb2\xd9\x8a\xd8\xa7\xd8\xaf";
    data->Stats = {123456, 789};
    data->CharacterCustomData = std::make_shared<CharacterCustomData>();
    data->OutfitsPurchaseHistory.Hats = {"cap_01", "cap_02"};
    for (int i = 0; i < 4; ++i) {
        data->Weapons.push_back({"weapon_" + std::to_string(i), i, 30 * i, static_cast<WeaponType>(i)});
    }
    data->Progress.Achievements.Progress.push_back(std::make_shared<AchievementProgress>("login_game", 12, 1));
    for (int i = 0; i < cars; ++i) {
        auto look = std::make_shared<ZQ::CarCustomization::CarCustomData>();
        // Ids repeat after five cars: i = 5 gives car_01 again, so ten cars hold each id twice and
        // only the plates differ.
        look->CarId = "car_0" + std::to_string(i % 5 + 1);
        look->LicensePlateValue = "3_" + std::to_string(10000 + i);
        for (int d = 0; d < 3; ++d) {
            ZQ::CarCustomization::DecalInfo decal;
            decal.Index = d;
            decal.HexColor = "FF8800FF";
            look->Decals.DecalsList.push_back(decal);
        }
        data->Cars.CarsList.push_back({look->CarId, look});
    }
    return data;
}

}  // namespace profile_test
