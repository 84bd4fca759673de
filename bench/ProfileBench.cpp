// Saving the player profile against the key derivation that every save pays for.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

std::shared_ptr<PlayerData> ProfileWithTenCars() {
    auto data = std::make_shared<PlayerData>();
    data->Stats = {250000, 140};
    data->CharacterCustomData = std::make_shared<CharacterCustomData>();
    for (int i = 0; i < 6; ++i) data->Weapons.push_back({"weapon_" + std::to_string(i), i, 120, WeaponType::Pistol});
    for (const char* id : {"login_game", "buy_cars", "deal_damage"}) {
        data->Progress.Achievements.Progress.push_back(std::make_shared<AchievementProgress>(id, 40, 1));
    }
    for (int i = 0; i < 10; ++i) {
        auto look = std::make_shared<ZQ::CarCustomization::CarCustomData>();
        look->CarId = "car_0" + std::to_string(i % 5 + 1);
        look->Decals.DecalsList.resize(3);
        data->Cars.CarsList.push_back({look->CarId, look});
    }
    return data;
}

// Saves into a fresh store file: the profile of a first run (as loading an empty store makes
// it), or one with ten cars.
void SaveProfile(benchmark::State& state, bool tenCars) {
    engine::Debug::SetStderrEnabled(false);
    char pattern[] = "/tmp/profile-bench-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    engine::PlayerPrefs::Open((dir / engine::PlayerPrefs::FileName).string());
    PlayerDataManager::LoadData();
    if (tenCars) PlayerDataManager::Data = ProfileWithTenCars();
    for (auto _ : state) PlayerDataManager::SaveData();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

void BM_ProfileSaveFirstRun(benchmark::State& state) { SaveProfile(state, false); }
BENCHMARK(BM_ProfileSaveFirstRun)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ProfileSaveData(benchmark::State& state) { SaveProfile(state, true); }
BENCHMARK(BM_ProfileSaveData)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The derivation alone, with settings of the same lengths as the profile cipher's.
void BM_ProfileKeyDerivation(benchmark::State& state) {
    const engine::Bytes passphrase(15, 'p');
    const engine::Bytes salt(32, 'S');
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Pbkdf2::HmacSha1(passphrase, salt, 1000, engine::Aes::KeySize));
    }
}
BENCHMARK(BM_ProfileKeyDerivation)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
