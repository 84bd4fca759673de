/*
 * Keeps a pool of police cars in which an inactive car is an idle one. A dispatch wakes a car
 * through GetPoliceCar, moves it with TranslateToNearestSpawnPoint and lists it in ActiveCars.
 * Update calls ResetAllCars every frame while a local character exists, which replaces cars left
 * too far behind. Spawn points used by dispatches are remembered in usedPoints and released
 * together by a timed coroutine, so that successive cars spread out.
 */
#include "city/PoliceCarSpawner.h"

#include <algorithm>
#include <string>

#include "city/CrimeManager.h"
#include "city/PoliceOfficerAI.h"
#include "core/contracts/ILocalCharacter.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/math/Random.h"
#include "platform/net/NetworkClient.h"
#include "platform/render/Camera.h"

namespace Tolvek::PoliceSystem {

namespace {
constexpr const char* kMissingPrefabs = "[PoliceCarSpawner]: Missing police car prefabs!";
constexpr float kLostBeyond = 10000.0f;
constexpr float kClearUsedPointsAfter = 10.0f;
// A police car whose origin lies this near a spawn point stands on it (the cars are 4.5 m long).
constexpr float kTakenWithin = 6.0f;
}  // namespace

PoliceCarSpawner* PoliceCarSpawner::Instance() {
    if (!instance_) instance_ = engine::Object::FindObjectOfType<PoliceCarSpawner>();
    return instance_.get();
}

void PoliceCarSpawner::Awake() {
    if (engine::NetworkClient::InRoom()) {
        engine::Object::Destroy(gameObject());
        // Leaves before SetInstance, so the interface is not pointed at an object that is about to
        // go.
        return;
    }
    IPoliceCarSpawner::SetInstance(this);
    // A negative maximum would turn into a huge size when cast, hence the clamp to 0.
    pooledCars.reserve(static_cast<std::size_t>(std::max(MaxPooledCars, 0)));
    if (PoliceCarPrefabs.empty()) {
        engine::Debug::LogError(kMissingPrefabs, this);
        return;
    }
    // Whole division: 4 cars over 3 templates make 1 of each, so 3 in all, and 4 over 5 templates
    // make none.
    const int per = MaxPooledCars / static_cast<int>(PoliceCarPrefabs.size());
    for (const auto& prefab : PoliceCarPrefabs) {
        if (!prefab) continue;
        for (int i = 0; i < per; ++i) {
            PoliceChaser* car = engine::Object::Instantiate(prefab.get(), PoliceCarsContainer.get());
            car->gameObject()->SetActive(false);
            pooledCars.push_back(car);
        }
    }
}

void PoliceCarSpawner::Update() {
    // With both flags false only lost cars are replaced; the others are left alone.
    if (ILocalCharacter::Local()) ResetAllCars(false, false);
}

void PoliceCarSpawner::DispatchPoliceCar(engine::Transform* target, CopCarModel carModel) {
    PoliceChaser* car = GetPoliceCar(carModel);
    if (!car) return;
    // The car is already active here, which is why Taken has to leave it out of its own search.
    TranslateToNearestSpawnPoint(car->transform(), target, true);
    ActiveCars.push_back(car);
}

PoliceChaser* PoliceCarSpawner::GetPoliceCar(CopCarModel carModel) {
    if (pooledCars.empty()) {
        engine::Debug::LogError(kMissingPrefabs, this);
        return nullptr;
    }
    PoliceChaser* found = nullptr;
    for (const auto& car : pooledCars)
        if (car && !car->gameObject()->activeSelf() && car->CarModel == carModel) {
            found = car.get();
            break;
        }
    if (!found) {
        // No idle car of the model is left. Unless the limit may be passed, the caller gets null
        // and sends nobody; otherwise a random template adds a car, which stays in the pool for
        // later use.
        if (!IgnorePoolMaxLimit || PoliceCarPrefabs.empty()) return nullptr;
        const int pick = engine::Random::Range(0, static_cast<int>(PoliceCarPrefabs.size()));
        PoliceChaser* prefab = PoliceCarPrefabs[static_cast<std::size_t>(pick)].get();
        if (!prefab) return nullptr;
        found = engine::Object::Instantiate(prefab);
        pooledCars.push_back(found);
    }
    found->gameObject()->SetActive(true);
    return found;
}

int PoliceCarSpawner::GetActiveCount() const {
    return static_cast<int>(std::count_if(pooledCars.begin(), pooledCars.end(),
                                          [](const auto& car) { return car && car->gameObject()->activeSelf(); }));
}

bool PoliceCarSpawner::Visible(engine::Vector3 point) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(point);
    // A z above 0 means in front of the camera; without that test, points behind it could also
    // project into the screen. Only the frame is checked, so a point hidden by a building still
    // counts as visible.
    return screen.x > 0.0f && screen.z > 0.0f && screen.y > 0.0f && screen.x < static_cast<float>(engine::Screen::width) &&
           screen.y < static_cast<float>(engine::Screen::height);
}

bool PoliceCarSpawner::Taken(engine::Vector3 point, const engine::Transform* policeCar) const {
    return std::any_of(pooledCars.begin(), pooledCars.end(), [&](const auto& car) {
        return car && car->transform() != policeCar && car->gameObject()->activeSelf() &&
               engine::Vector3::Distance(car->transform()->position(), point) < kTakenWithin;
    });
}

void PoliceCarSpawner::TranslateToNearestSpawnPoint(engine::Transform* policeCar, engine::Transform* target,
                                                    bool cachePoints) {
    if (!policeCar || !target) return;
    const int count = static_cast<int>(SpawnPoints.size());
    if (count == 0) {
        engine::Debug::LogWarning("[PoliceCarSpawner]: No spawn points; the police car stays where it is.", this);
        return;
    }
    // With fewer points than the fallback needs, the last one there is stands in for it.
    const int fallback = std::min(kFallbackPoint, count - 1);
    if (count <= kFallbackPoint)
        engine::Debug::LogWarning("[PoliceCarSpawner]: Only " + std::to_string(count) +
                                      " spawn points; point " + std::to_string(fallback) + " is the fallback.",
                                  this);
    // Both helpers read the point unchecked; distance may only be called once free has accepted
    // the index, since free also rejects empty entries.
    auto at = [this](int i) { return SpawnPoints[static_cast<std::size_t>(i)].get(); };
    auto distance = [&](int i) { return engine::Vector3::Distance(at(i)->position(), target->position()); };
    // A point where another car of the pool stands is not free, the fallback neither.
    auto free = [&](int i) { return at(i) && !Taken(at(i)->position(), policeCar); };
    // Just under the largest float, it stands for no free point found yet, so any real distance
    // beats it.
    constexpr float kNone = 3.4e38f;
    int best = fallback;
    // A free fallback sets the distance to beat, even when it is in sight or used. With it 300
    // away, a hidden free point at 120 wins, while one at 80 in plain view is passed over. If it
    // is taken, any hidden free point wins.
    float bestDistance = free(fallback) ? distance(fallback) : kNone;
    for (int i = 1; i < count; ++i) {
        if (cachePoints && std::find(usedPoints.begin(), usedPoints.end(), i) != usedPoints.end()) continue;
        if (!free(i)) continue;
        const float d = distance(i);
        if (d < bestDistance && !Visible(at(i)->position())) {
            best = i;
            bestDistance = d;
        }
    }
    // Every free point in sight or used: the nearest free one all the same, rather than a car on a car.
    if (bestDistance == kNone)
        for (int i = 1; i < count; ++i)
            if (free(i) && distance(i) < bestDistance) {
                best = i;
                bestDistance = distance(i);
            }
    // When no point is free, best is still the fallback, whose entry may be empty; the car then
    // stays put and no point is marked as used.
    const engine::Transform* chosen = at(best);
    if (!chosen) return;
    policeCar->SetPositionAndRotation(chosen->position(), chosen->rotation());
    // Moves made without caching neither skip used points nor mark their own.
    if (cachePoints) {
        usedPoints.push_back(best);
        ResetUsedIndices();
    }
}

void PoliceCarSpawner::ResetUsedIndices() {
    // One timer serves all points used while it runs, and later uses do not extend it. A point
    // used at 0 s and another at 9 s are both released at 10 s.
    if (isResettingPoints) return;
    isResettingPoints = true;
    // A routine of the spawner: it ends with the spawner's scene.
    StartCoroutine(ClearUsedPoints());
}

engine::Coroutine PoliceCarSpawner::ClearUsedPoints() {
    co_await engine::WaitForSeconds{kClearUsedPointsAfter};
    usedPoints.clear();
    isResettingPoints = false;
}

void PoliceCarSpawner::ResetAllCars(bool forceReset, bool isEndChase) {
    // A replacement may add a car to the pool: walk the cars there were.
    const std::vector<engine::Ref<PoliceChaser>> cars = pooledCars;
    for (const auto& ref : cars) {
        PoliceChaser* car = ref.get();
        if (!car || !car->gameObject()->activeSelf()) continue;
        // Both limits must be passed, so the larger decides: with SightDistance at 150 it is
        // 10000. A forced reset never counts a car as lost.
        const bool lost = !forceReset && car->Distance > kLostBeyond && car->Distance > SightDistance;
        if (lost || isEndChase) {
            const CrimeManager* manager = CrimeManager::Instance();
            // Sent while the old car is still active, so GetPoliceCar cannot choose that same car
            // as its own replacement. The model follows the current wanted level, or the old car's
            // model when there is no crime manager.
            DispatchPoliceCar(VDM_AICarController::TargetChase(),
                              manager ? manager->CurrentWantedLevel.CopCarModel : car->CarModel);
            ResetCar(car);
        } else if (forceReset) {
            ResetCar(car);
        }
    }
}

void PoliceCarSpawner::ResetCar(PoliceChaser* car) {
    car->ResetCar();
    // Officers may have left the car during the chase; they are hidden, put back under it and
    // marked alive so that the car can be used again with its crew.
    for (const auto& officer : car->PoliceOfficers) {
        if (!officer) continue;
        officer->gameObject()->SetActive(false);
        officer->transform()->SetParent(car->transform());
        if (officer->npcHealth) officer->npcHealth->Dead = false;
    }
}

void PoliceCarSpawner::RemoveActive(const VDM_AICarController* car) {
    // Entries whose car no longer exists are dropped along with the given one.
    std::erase_if(ActiveCars, [car](const auto& active) { return !active || active.get() == car; });
}

std::vector<float> PoliceCarSpawner::ActiveCarDistances() const {
    std::vector<float> out;
    for (const auto& car : ActiveCars)
        if (car) out.push_back(car->Distance);
    return out;
}

}  // namespace Tolvek::PoliceSystem
