#pragma once
// CarControlsUI: arranges the on-screen driving controls for the stored car-control type:
// buttons (left and right buttons), tilt (no steering controls; the brake takes the left
// button's place) or the steering wheel. A scene singleton, found, never created.
#include "core/common/Instancer.h"
#include "core/contracts/ICarControls.h"
#include "core/settings/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/packages/vehicle/VDM_SteeringWheel.h"

class CarControlsUI : public ZQ::Common::Instancer<CarControlsUI>, public ICarControls {
public:
    engine::Ref<engine::GameObject> BrakeBttn, LeftBttn, RightBttn;
    engine::Ref<engine::VDM_SteeringWheel> SteeringWheel;
    engine::Vector3 originalBrakePosition;

    // Re-applies the stored control type (after the settings changed it).
    void UpdateInputStyle() override;
    void ChangeInput(Ferro::CarControlType type);

    void Awake() override;
};
