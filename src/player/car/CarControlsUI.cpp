/*
 * Shows the driving controls that fit the chosen control type and sets the matching steering flags
 * in the shared VehicleSettings.
 */
#include "player/car/CarControlsUI.h"

#include "platform/core/Transform.h"
#include "platform/packages/vehicle/VehicleSettings.h"

using namespace engine;

void CarControlsUI::Awake() {
    RegisterInstance();
    // Must be saved before UpdateInputStyle, which may move the button.
    if (BrakeBttn) originalBrakePosition = BrakeBttn->transform()->position();
    UpdateInputStyle();
}

void CarControlsUI::UpdateInputStyle() { ChangeInput(Ferro::GameSettings::CarController()); }

void CarControlsUI::ChangeInput(Ferro::CarControlType type) {
    using Type = Ferro::CarControlType;
    // An unknown value leaves the current arrangement untouched.
    if (type != Type::Buttons && type != Type::Gyro && type != Type::Steering) return;
    VehicleSettings& settings = VehicleSettings::Instance();
    settings.useSteeringWheelForSteering = type == Type::Steering;
    settings.useAccelerometerForSteering = type == Type::Gyro;
    if (SteeringWheel) SteeringWheel->gameObject()->SetActive(type == Type::Steering);
    for (GameObject* button : {LeftBttn.get(), RightBttn.get()})
        if (button) button->SetActive(type == Type::Buttons);
    if (!BrakeBttn) return;
    // Computed from the saved position each time, so switching from tilt back to buttons returns
    // the brake to its own place.
    const Vector3 brake = type == Type::Gyro && LeftBttn ? LeftBttn->transform()->position() : originalBrakePosition;
    BrakeBttn->transform()->set_position(brake);
}
