#pragma once
// The input layer between the player character and the package's third-person controller: each
// frame it feeds the character's input fields (filled by the local controls or, for a remote
// copy, by the network) into the controller, and runs its physics step each fixed step.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "player/character/CharacterController.h"

namespace Ostrel::CharacterController {

class ThirdPersonInput : public engine::MonoBehaviour {
public:
    engine::Ref<ZQ::CharacterController::CharacterController> cc;
    engine::Ref<engine::character::ThirdPersonController> controller;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool crouched_ = false;
};

}  // namespace Ostrel::CharacterController
