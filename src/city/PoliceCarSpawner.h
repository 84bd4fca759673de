#pragma once
// PoliceCarSpawner: the scene's fixed pool of police cars, made at start from the car templates.
// It hands out an idle car of a model when the crime manager sends police after the player,
// places it at the nearest spawn point the player cannot see, replaces cars that fell hopelessly
// behind, and takes cars back when a chase ends. Offline only: in an online room it removes
// itself.
#include <vector>

#include "city/IPoliceCarSpawner.h"
#include "city/PoliceChaser.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Tolvek::PoliceSystem {

class PoliceCarSpawner : public engine::MonoBehaviour, public IPoliceCarSpawner {
public:
    float SightDistance = 150.0f;
    std::vector<engine::Ref<PoliceChaser>> PoliceCarPrefabs;
    engine::Ref<engine::Transform> PoliceCarsContainer;
    int MaxPooledCars = 4;
    bool IgnorePoolMaxLimit = false;
    std::vector<engine::Ref<engine::Transform>> SpawnPoints;  // point 10 is the fallback
    std::vector<engine::Ref<PoliceChaser>> ActiveCars;
    std::vector<engine::Ref<PoliceChaser>> pooledCars;
    std::vector<int> usedPoints;
    bool isResettingPoints = false;

    // The scene's spawner (searched again while the cache is empty); never created here.
    static PoliceCarSpawner* Instance();

    void DispatchPoliceCar(engine::Transform* target, CopCarModel carModel) override;
    PoliceChaser* GetPoliceCar(CopCarModel carModel);
    int GetActiveCount() const override;
    void TranslateToNearestSpawnPoint(engine::Transform* policeCar, engine::Transform* target, bool cachePoints);
    void ResetAllCars(bool forceReset, bool isEndChase) override;
    void ResetUsedIndices();
    // Called by a car going back into the pool.
    void RemoveActive(const VDM_AICarController* car);

    int PoolSize() const override { return MaxPooledCars; }
    std::vector<float> ActiveCarDistances() const override;

    void Awake() override;
    void Update() override;

private:
    engine::Coroutine ClearUsedPoints();
    bool Visible(engine::Vector3 point) const;
    // Whether a shown car of the pool other than policeCar stands on the point.
    bool Taken(engine::Vector3 point, const engine::Transform* policeCar) const;
    void ResetCar(PoliceChaser* car);
    static constexpr int kFallbackPoint = 10;
    static inline engine::Ref<PoliceCarSpawner> instance_;
};

}  // namespace Tolvek::PoliceSystem
