#pragma once
// The input layer between the player character and the package's third-person controller: each
// frame it feeds the character's input fields (filled by the local controls or, for a remote
// copy, by the network) into the controller, so every copy moves through one path; after the
// animation it steers the package camera, for the local player only.
#include <string>

#include "platform/core/Action.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/packages/character/GenericInput.h"
#include "platform/packages/character/ThirdPersonCamera.h"
#include "player/character/CharacterController.h"

namespace engine {
class Animator;
class Collider;
}

namespace Ostrel::CharacterController {

class ThirdPersonInput : public engine::MonoBehaviour {
public:
    bool InputLocked = false;
    bool CameraLocked = false;
    bool RotateToCameraWhileStrafe = true;
    engine::character::GenericInput CameraZoomInput{"Mouse ScrollWheel", "", ""};
    engine::Ref<ZQ::CharacterController::CharacterController> PlayerController;
    engine::Ref<engine::character::ThirdPersonController> ThirdPersonControllerScript;
    engine::Event<> OnLateUpdate;
    std::string CustomCameraState;
    std::string CustomLookAtPoint;
    bool ChangeCameraState = false;
    bool SmoothCameraState = false;
    bool KeepDirection = false;
    engine::Vector2 OldInput;
    bool UpdateIk = false;
    bool isThirdPersonCameraNull = false;

    static engine::character::ThirdPersonCamera* ThirdPersonCamera() {
        return engine::character::ThirdPersonCamera::instance();
    }
    engine::Animator* animator() const;

    // Scene-event operations.
    void LockPlayerInput(bool value);
    void ShowCursor(bool value);
    void LockCamera(bool value) { CameraLocked = value; }
    void SetCameraState(const std::string& cameraState);
    void ResetCameraState();
    // Both of the motor's speed records walk by default while set.
    void LimitToWalk(bool value);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    virtual void HandleInput();
    // Steers towards a point (no caller in the game's own flow).
    virtual void MoveCharacter(engine::Vector3 position, bool rotateToDirection);
    virtual void MoveCharacter();
    virtual void StrafeInput() {}
    virtual void SprintInput();
    virtual void CrouchInput();
    virtual void JumpInput();
    virtual void RollInput();
    virtual void CameraInput();
    virtual void UpdateCameraStates();
    virtual void RotateWithCamera(engine::Transform* cameraTransform);

protected:
    bool IsLocal() const { return PlayerController && PlayerController->IsLocalPlayer(); }
    // Whether the late step may run now: not before a physics step when the animation runs there.
    bool LateStepDue() const;

private:
    engine::Coroutine StartRoutine();
};

}  // namespace Ostrel::CharacterController
