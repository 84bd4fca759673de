#pragma once
// VDM_AICarController: the police chase driver. For now it holds what the police car pool reads
// and writes of it: the car's model, its officers, its distance to the one chase target shared
// by all police cars, and the way back into the pool.
#include <vector>

#include "city/Crime.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Tolvek::PoliceSystem {

class VDM_AICarController : public engine::MonoBehaviour {
public:
    PoliceSystem::CopCarModel CarModel = PoliceSystem::CopCarModel::ChavroletCaprice;
    std::vector<engine::Ref<engine::GameObject>> PoliceOfficers;
    float Distance = 0.0f;  // metres to the chase target, updated each physics step

    static engine::Transform* TargetChase() { return targetChase_.get(); }
    static void set_TargetChase(engine::Transform* target) { targetChase_ = target; }

    // Back into the pool: out of the spawner's active cars, hidden, at the world origin.
    void ResetCar();

    void FixedUpdate() override;

private:
    static inline engine::Ref<engine::Transform> targetChase_;
};

}  // namespace Tolvek::PoliceSystem
