// The living district's gameplay frame with every system of the scene running (traffic on its
// lanes, the pedestrian pool on the crowd paths with flight, health and culling, the player
// driving the parked car, physics, animators, UI): the district as free play fills it with four
// police cars chasing the player, a stress city of 250 pedestrians and 50 traffic cars, and the
// steps between them. Each reports the 50th and 99th percentile of the frame next to Google
// Benchmark's mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "city/AiNpcOptimizer.h"
#include "city/NPCSpawningTrigger.h"
#include "city/NpcRetrive.h"
#include "city/PeopleWalkPath.h"
#include "city/PlayerPedsSpawner.h"
#include "city/PoliceCarSpawner.h"
#include "city/traffic/TrafficCar.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/input/TouchControls.h"
#include "platform/packages/traffic/WaypointContainer.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/character/CharacterController.h"
#include "player/enterexit/EnterExitCar.h"
#include "scenes/GameScenes.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Free play in the district with the player driving round the crossing.
EnterExitCar* DistrictDriving() {
    Debug::SetStderrEnabled(false);
    PlayerPrefs::OpenInMemory();
    ZQ::Scenes::RegisterGameScenes();
    PlayerDataManager::LoadData();
    PlayerDataManager::Data->Progress.FinishedFirstCinematics = true;
    SceneManager::LoadScene("Gameplay");
    Engine::Step(30, kFrame);
    auto* car = Object::FindObjectOfType<EnterExitCar>();
    car->GetInAsync(ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get(), true);
    Engine::Step(90, kFrame);
    TouchControls::PressButton("Gas");
    TouchControls::PressButton("Steer-Right");
    Engine::Step(30, kFrame);
    return car;
}

// Fills the city up to peds pedestrians (a pool of that size spread over every crowd path) and
// cars traffic cars (more cars on the lanes' later nodes).
void FillCity(int peds, int cars, bool keepAll) {
    auto* spawner = Object::FindObjectOfType<PlayerPedsSpawner>();
    if (peds > 0 && spawner) {
        std::vector<GameObject*> templates;
        for (const auto& t : spawner->PedsPrefabs) templates.push_back(t.get());
        for (NPCPedBase* ped : PlayerPedsSpawner::PedsPool->GetAllActive()) ped->gameObject()->SetActive(false);
        PlayerPedsSpawner::PedsPool = std::make_unique<ZQ::Common::ObjectPooler<NPCPedBase>>(
            templates, peds, spawner->PedsContainer.get());
        PlayerPedsSpawner::PedsPool->MaxPooledObjects = peds;
        // Held out on the streets: far and unseen ones are not switched off, and the quarters'
        // spawning triggers, which take the walkers off the paths of a quarter the player
        // drives out of, are gone.
        if (keepAll) {
            for (const auto& ped : PlayerPedsSpawner::PedsPool->PooledObjects) {
                ped->GetComponent<AiNpcOptimizer>()->set_enabled(false);
                ped->GetComponent<NpcRetrive>()->set_enabled(false);
            }
            for (NPCSpawningTrigger* trigger : Object::FindObjectsOfType<NPCSpawningTrigger>())
                trigger->gameObject()->SetActive(false);
        }
        const auto paths = Object::FindObjectsOfType<PeopleWalkPath>();
        int lanes = 0;
        for (PeopleWalkPath* p : paths) lanes += p->Lanes();
        const int perLane = std::max(1, (peds + lanes - 1) / std::max(lanes, 1));
        for (PeopleWalkPath* p : paths) {
            p->IsActive = true;
            p->SpawnPeople(perLane);
        }
        // The crossings' short paths take fewer than asked (nobody starts on the road, and their
        // walkers go home at the far kerb): the rest of the pool walks the looped sidewalks.
        int loopLanes = 0;
        for (PeopleWalkPath* p : paths)
            if (p->loopPath) loopLanes += p->Lanes();
        const int missing = peds - static_cast<int>(PlayerPedsSpawner::PedsPool->GetAllActive().size());
        if (missing > 0 && loopLanes > 0)
            for (PeopleWalkPath* p : paths)
                if (p->loopPath) p->SpawnPeople((missing + loopLanes - 1) / loopLanes);
    }
    int placed = static_cast<int>(Object::FindObjectsOfType<TrafficCar>().size());
    auto* model = Resources::Load<GameObject>("Traffic/Car-01");
    for (int node = 2; placed < cars && node < 9; node += 2)
        for (WaypointContainer* lane : Object::FindObjectsOfType<WaypointContainer>()) {
            const auto nodes = lane->Nodes();
            if (placed >= cars || static_cast<int>(nodes.size()) <= node + 1) continue;
            Vector3 along = nodes[static_cast<size_t>(node + 1)]->position() - nodes[static_cast<size_t>(node)]->position();
            along.y = 0;
            GameObject* car = Object::Instantiate(model, nodes[static_cast<size_t>(node)]->position() + Vector3::up() * 0.05f,
                                                  Quaternion::LookRotation(along));
            car->GetComponent<TrafficCar>()->path = lane->gameObject();
            ++placed;
        }
    Engine::Step(30, kFrame);
}

// Four cars of the police pool, two of each model, sent after the player's car.
void SendPolice(benchmark::State& state, EnterExitCar* car) {
    auto* pool = Tolvek::PoliceSystem::PoliceCarSpawner::Instance();
    using Tolvek::PoliceSystem::CopCarModel;
    for (CopCarModel model : {CopCarModel::ChavroletCaprice, CopCarModel::ChavroletCaprice,
                              CopCarModel::ToyotaFJCruiser, CopCarModel::ToyotaFJCruiser})
        pool->DispatchPoliceCar(car->transform(), model);
    Engine::Step(30, kFrame);
    if (pool->GetActiveCount() != 4) state.SkipWithError("four police cars are not out");
}

void Frames(benchmark::State& state, int peds, int cars, bool keepAll = false, bool police = false) {
    EnterExitCar* car = DistrictDriving();
    FillCity(peds, cars, keepAll);
    if (police) SendPolice(state, car);
    if (!car->IsDriverIn) state.SkipWithError("the player is not driving");
    auto* pool = Tolvek::PoliceSystem::PoliceCarSpawner::Instance();
    double chasing = 0, walking = 0;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Engine::Step(kFrame);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        chasing += pool ? static_cast<double>(pool->ActiveCars.size()) : 0.0;
        if (times.size() % 60 == 0 && PlayerPedsSpawner::PedsPool)
            walking += static_cast<double>(PlayerPedsSpawner::PedsPool->GetAllActive().size());
    }
    std::sort(times.begin(), times.end());
    auto at = [&](double q) { return times.empty() ? 0.0 : times[static_cast<size_t>(q * static_cast<double>(times.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    // The mean number of pedestrians out, sampled once a second of the frames.
    state.counters["peds_active"] = walking / static_cast<double>(std::max<size_t>(times.size() / 60, 1));
    state.counters["cars"] = static_cast<double>(Object::FindObjectsOfType<TrafficCar>().size());
    // The mean number of police cars out during the frames.
    state.counters["police_out"] = chasing / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    Engine::Shutdown();
    StaticState::ResetAll();
}

// The district as free play fills it: its traffic and the pool's pedestrians of the quarter,
// with four police cars chasing the player's car.
void BM_CityDistrictFrame(benchmark::State& state) { Frames(state, 0, 0, false, true); }
BENCHMARK(BM_CityDistrictFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// From the district to the stress city: pedestrians and traffic cars together, every
// pedestrian kept walking (range 2 = 1) or culled as in play (0).
void BM_CityFrameGrowth(benchmark::State& state) {
    Frames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) == 1);
}
BENCHMARK(BM_CityFrameGrowth)
    ->Args({64, 20, 1})
    ->Args({125, 30, 1})
    ->Args({190, 40, 1})
    ->Args({250, 50, 1})
    ->Args({250, 50, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);

}  // namespace
