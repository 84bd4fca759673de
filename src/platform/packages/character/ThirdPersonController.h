#pragma once
// The third-person controller: the motor plus the actions an input calls (sprint, crouch, jump,
// roll, strafe), the target-direction and rotation operations, and the animation update that
// writes the locomotion parameters into the animator on the same object.
#include <string>
#include <vector>

#include "platform/packages/character/ThirdPersonMotor.h"

namespace engine {
class Animator;
class Collider;
}

namespace engine::character {

class ThirdPersonController : public ThirdPersonMotor {
public:
    ~ThirdPersonController() override;

    void Init() override;

    void Sprint(bool value);
    void Crouch();  // toggles; standing up is refused under a low ceiling
    void Jump();
    void Roll();
    void Strafe();  // toggles strafing, as the locomotion type allows

    // The reference the input's directions are taken from (usually the camera).
    void UpdateTargetDirection(Transform* referenceTransform);
    void RotateToTarget(Transform* target);
    void RotateWithAnotherTransform(Transform* referenceTransform);
    void RotateToDirection(Vector3 direction);
    // The physics step of movement (ground, steps, jumps, air control); inputs call it in FixedUpdate.
    void AirControl();
    // Writes "InputHorizontal", "InputVertical", "InputMagnitude", "IsGrounded", "IsStrafing",
    // "IsSprinting", "IsCrouching" and "GroundDistance".
    void UpdateAnimator();
    // Whether the current state of any animator layer carries the tag.
    bool IsAnimatorTag(const std::string& tag) const;
    Animator* animator() const;

    // Trigger zones: "AutoCrouch" keeps the character crouched while inside.
    void CheckTriggers(Collider* other);
    void CheckTriggerExit(Collider* other);

    // Enabled controllers, in the order they were enabled.
    static const std::vector<ThirdPersonController*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    mutable Ref<Animator> animator_;
};

}  // namespace engine::character
