#include "player/character/ThirdPersonInput.h"

#include "platform/render/Camera.h"

namespace Ostrel::CharacterController {

void ThirdPersonInput::Start() {
    if (!cc) cc = GetComponent<ZQ::CharacterController::CharacterController>();
    if (!controller) controller = GetComponent<engine::character::ThirdPersonController>();
    if (controller) controller->Init();
}

void ThirdPersonInput::Update() {
    if (!cc || !controller || !controller->enabled()) return;
    controller->input = cc->StopMove ? engine::Vector2() : cc->JoystickInput;
    controller->Sprint(cc->SprintInput);
    if (cc->CrouchInput != crouched_) {
        controller->Crouch();
        crouched_ = controller->isCrouching;
    }
    if (cc->JumpInput) controller->Jump();
    if (cc->RollInput) controller->Roll();
    // Directions are taken from the view: the main camera, or the world's axes without one.
    engine::Camera* view = engine::Camera::main();
    controller->UpdateTargetDirection(view ? view->transform() : nullptr);
    controller->UpdateMotor();
    controller->UpdateAnimator();
}

void ThirdPersonInput::FixedUpdate() {
    if (controller && controller->enabled()) controller->AirControl();
}

}  // namespace Ostrel::CharacterController
