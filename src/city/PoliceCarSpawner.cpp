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
}  // namespace

PoliceCarSpawner* PoliceCarSpawner::Instance() {
    if (!instance_) instance_ = engine::Object::FindObjectOfType<PoliceCarSpawner>();
    return instance_.get();
}

void PoliceCarSpawner::Awake() {
    if (engine::NetworkClient::InRoom()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    IPoliceCarSpawner::SetInstance(this);
    pooledCars.reserve(static_cast<std::size_t>(std::max(MaxPooledCars, 0)));
    if (PoliceCarPrefabs.empty()) {
        engine::Debug::LogError(kMissingPrefabs, this);
        return;
    }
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
    if (ILocalCharacter::Local()) ResetAllCars(false, false);
}

void PoliceCarSpawner::DispatchPoliceCar(engine::Transform* target, CopCarModel carModel) {
    PoliceChaser* car = GetPoliceCar(carModel);
    if (!car) return;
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
    return screen.x > 0.0f && screen.z > 0.0f && screen.y > 0.0f && screen.x < static_cast<float>(engine::Screen::width) &&
           screen.y < static_cast<float>(engine::Screen::height);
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
    int best = std::min(kFallbackPoint, count - 1);
    if (count <= kFallbackPoint)
        engine::Debug::LogWarning("[PoliceCarSpawner]: Only " + std::to_string(count) +
                                      " spawn points; point " + std::to_string(best) + " is the fallback.",
                                  this);
    const engine::Transform* fallback = SpawnPoints[static_cast<std::size_t>(best)].get();
    float bestDistance = fallback ? engine::Vector3::Distance(fallback->position(), target->position()) : 3.4e38f;
    for (int i = 1; i < count; ++i) {
        if (cachePoints && std::find(usedPoints.begin(), usedPoints.end(), i) != usedPoints.end()) continue;
        const engine::Transform* point = SpawnPoints[static_cast<std::size_t>(i)].get();
        if (!point) continue;
        const float d = engine::Vector3::Distance(point->position(), target->position());
        if (d < bestDistance && !Visible(point->position())) {
            best = i;
            bestDistance = d;
        }
    }
    const engine::Transform* chosen = SpawnPoints[static_cast<std::size_t>(best)].get();
    if (!chosen) return;
    policeCar->SetPositionAndRotation(chosen->position(), chosen->rotation());
    if (cachePoints) {
        usedPoints.push_back(best);
        ResetUsedIndices();
    }
}

void PoliceCarSpawner::ResetUsedIndices() {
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
        const bool lost = !forceReset && car->Distance > kLostBeyond && car->Distance > SightDistance;
        if (lost || isEndChase) {
            const CrimeManager* manager = CrimeManager::Instance();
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
    for (const auto& officer : car->PoliceOfficers) {
        if (!officer) continue;
        officer->gameObject()->SetActive(false);
        officer->transform()->SetParent(car->transform());
        if (officer->npcHealth) officer->npcHealth->Dead = false;
    }
}

void PoliceCarSpawner::RemoveActive(const VDM_AICarController* car) {
    std::erase_if(ActiveCars, [car](const auto& active) { return !active || active.get() == car; });
}

std::vector<float> PoliceCarSpawner::ActiveCarDistances() const {
    std::vector<float> out;
    for (const auto& car : ActiveCars)
        if (car) out.push_back(car->Distance);
    return out;
}

}  // namespace Tolvek::PoliceSystem
