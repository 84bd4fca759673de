#include "city/VDM_AICarController.h"

#include "city/PoliceCarSpawner.h"
#include "platform/core/StaticState.h"

namespace Tolvek::PoliceSystem {

void VDM_AICarController::FixedUpdate() {
    if (engine::Transform* target = TargetChase())
        Distance = engine::Vector3::Distance(transform()->position(), target->position());
}

void VDM_AICarController::ResetCar() {
    if (PoliceCarSpawner* spawner = PoliceCarSpawner::Instance()) spawner->RemoveActive(this);
    gameObject()->SetActive(false);
    transform()->set_position(engine::Vector3::zero());
}

namespace {
[[maybe_unused]] const bool kReset =
    engine::StaticState::OnReset([] { VDM_AICarController::set_TargetChase(nullptr); });
}  // namespace

}  // namespace Tolvek::PoliceSystem
