// The gameplay scene: building the district with its HUD and free-play character, and one frame
// of it with the player driving the parked car (every system of the scene: input, physics with
// the car's wheels, the car and character scripts, animators, tweens, UI layout), alone and with
// four police cars chasing, or on foot firing a rifle held down (the shooter input's aim rays and
// arm, shots, bullets in flight, the ammunition text and crosshair, reloads from a bottomless
// reserve).
#include <benchmark/benchmark.h>

#include "city/PoliceCarSpawner.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/input/TouchControls.h"
#include "platform/packages/character/ProjectileControl.h"
#include "platform/packages/character/ShooterManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/character/CharacterController.h"
#include "player/enterexit/EnterExitCar.h"
#include "scenes/GameScenes.h"

namespace {

using namespace engine;

void Start() {
    Debug::SetStderrEnabled(false);
    PlayerPrefs::OpenInMemory();
    ZQ::Scenes::RegisterGameScenes();
    PlayerDataManager::LoadData();
}

void Stop() {
    Engine::Shutdown();
    StaticState::ResetAll();
}

void BM_GameplaySceneLoad(benchmark::State& state) {
    Start();
    for (auto _ : state) {
        SceneManager::LoadScene("Gameplay");
        Engine::Step(1.0f / 60.0f);
    }
    Stop();
}
BENCHMARK(BM_GameplaySceneLoad)->Unit(benchmark::kMillisecond);

void BM_GameplayFrameDriving(benchmark::State& state) {
    Start();
    SceneManager::LoadScene("Gameplay");
    Engine::Step(30, 1.0f / 60.0f);
    auto* car = Object::FindObjectOfType<EnterExitCar>();
    car->GetInAsync(ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get(), true);
    Engine::Step(90, 1.0f / 60.0f);
    // Round and round on the crossing, so the car stays on the district's streets.
    TouchControls::PressButton("Gas");
    TouchControls::PressButton("Steer-Right");
    Engine::Step(30, 1.0f / 60.0f);
    if (!car->IsDriverIn) state.SkipWithError("the player is not driving");
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    const Vector3 at = car->transform()->position();
    if (at.x < -60 || at.x > 60 || at.z < -60 || at.z > 60 || at.y < -1)
        state.SkipWithError("the car left the district");
    Stop();
}
BENCHMARK(BM_GameplayFrameDriving)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrameOnFootShooting(benchmark::State& state) {
    Start();
    PlayerDataManager::Data->Progress.FinishedFirstCinematics = true;
    SceneManager::LoadScene("Gameplay");
    Engine::Step(30, 1.0f / 60.0f);
    auto* character = ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get();
    character->EquipWeapon(3);  // the rifle: a shot each 0.1 s
    Engine::Step(60, 1.0f / 60.0f);
    auto* shooter = character->GetComponent<character::ShooterManager>();
    if (!shooter->rWeapon) state.SkipWithError("no rifle in hand");
    TouchControls::PressButton("Aim");
    Engine::Step(1.0f / 60.0f);
    TouchControls::ReleaseButton("Aim");
    TouchControls::PressButton("Shoot");
    Engine::Step(30, 1.0f / 60.0f);
    int shots = 0;
    shooter->rWeapon->onShot.AddListener([&] { ++shots; });
    for (auto _ : state) {
        shooter->rWeapon->TotalAmmo = 1000;  // never runs dry
        Engine::Step(1.0f / 60.0f);
    }
    // (While a reload plays the character lowers its aim by itself.)
    if (!character->AimInput || !shooter->rWeapon) state.SkipWithError("the character put the rifle down");
    state.counters["shots"] = benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kAvgIterations);
    state.counters["bullets"] = static_cast<double>(Object::FindObjectsOfType<character::ProjectileControl>().size());
    Stop();
}
BENCHMARK(BM_GameplayFrameOnFootShooting)->Unit(benchmark::kMicrosecond);

// One frame with four police cars of the pool (two of each model) chasing the player, who drives
// round the crossing: their navigation, rays, arrest and stop checks on top of the driving frame.
void BM_GameplayFrameFourPoliceChasing(benchmark::State& state) {
    Start();
    SceneManager::LoadScene("Gameplay");
    Engine::Step(30, 1.0f / 60.0f);
    auto* car = Object::FindObjectOfType<EnterExitCar>();
    car->GetInAsync(ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get(), true);
    Engine::Step(90, 1.0f / 60.0f);
    TouchControls::PressButton("Gas");
    TouchControls::PressButton("Steer-Right");
    auto* pool = Tolvek::PoliceSystem::PoliceCarSpawner::Instance();
    using Tolvek::PoliceSystem::CopCarModel;
    for (CopCarModel model : {CopCarModel::ChavroletCaprice, CopCarModel::ChavroletCaprice,
                              CopCarModel::ToyotaFJCruiser, CopCarModel::ToyotaFJCruiser})
        pool->DispatchPoliceCar(car->transform(), model);
    Engine::Step(30, 1.0f / 60.0f);
    if (!car->IsDriverIn) state.SkipWithError("the player is not driving");
    if (pool->GetActiveCount() != 4) state.SkipWithError("four police cars are not out");
    double chasing = 0;
    for (auto _ : state) {
        Engine::Step(1.0f / 60.0f);
        chasing += static_cast<double>(pool->ActiveCars.size());
    }
    state.counters["police_out"] = chasing / static_cast<double>(state.iterations());
    Stop();
}
// 30 s of the chase (the cars stay out that long); police_out is the mean number of cars out.
BENCHMARK(BM_GameplayFrameFourPoliceChasing)->Unit(benchmark::kMicrosecond)->Iterations(1800)->Repetitions(3);

}  // namespace
