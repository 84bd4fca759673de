/*
 * Turns input calls into motor state and motor state into animator parameters. Sprint, Crouch,
 * Jump, Roll and Strafe check their conditions and set flags, timers and stamina; the motor
 * carries them out in UpdateMotor and PhysicsStep. UpdateTargetDirection sets the reference axes
 * that free movement in the motor uses, so it should run before UpdateMotor for the current view
 * to count. Enabled controllers are also listed in a shared registry.
 */
#include "platform/packages/character/ThirdPersonController.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

namespace engine::character {
namespace {

// Holds plain pointers without owning them, so a controller has to leave the list before it goes
// away.
std::vector<ThirdPersonController*>& Registry() {
    static std::vector<ThirdPersonController*> all;
    return all;
}

struct Hashes {
    int inputHorizontal = Animator::StringToHash("InputHorizontal");
    int inputVertical = Animator::StringToHash("InputVertical");
    int inputMagnitude = Animator::StringToHash("InputMagnitude");
    int isGrounded = Animator::StringToHash("IsGrounded");
    int isStrafing = Animator::StringToHash("IsStrafing");
    int isSprinting = Animator::StringToHash("IsSprinting");
    int isCrouching = Animator::StringToHash("IsCrouching");
    int groundDistance = Animator::StringToHash("GroundDistance");
    int roll = Animator::StringToHash("Roll");
};
// The names are hashed once, at the first call, and shared by all controllers.
const Hashes& H() {
    static const Hashes hashes;
    return hashes;
}

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    // A vector that is almost vertical has no usable heading and gives zero, which callers test
    // for before building a rotation.
    return v.sqrMagnitude() > 1e-8f ? v.normalized() : Vector3::zero();
}

}  // namespace

// Erasing a pointer that OnDisable has already removed does nothing.
ThirdPersonController::~ThirdPersonController() { std::erase(Registry(), this); }

const std::vector<ThirdPersonController*>& ThirdPersonController::All() { return Registry(); }

void ThirdPersonController::OnEnable() { Registry().push_back(this); }

void ThirdPersonController::OnDisable() { std::erase(Registry(), this); }

void ThirdPersonController::Init() {
    ThirdPersonMotor::Init();
    // Drops the cached animator, so the next use searches the children again, for instance after
    // the model was changed.
    animator_ = nullptr;
}

Animator* ThirdPersonController::animator() const {
    if (!animator_.get()) animator_ = GetComponentInChildren<Animator>();
    return animator_.get();
}

void ThirdPersonController::Sprint(bool value) {
    // While strafing, only forward input may sprint. A false value ends the sprint whatever the
    // conditions are.
    const bool can = !isCrouching && !autoCrouch && currentStamina > 0.0f && input.magnitude() > 0.1f &&
                     (!isStrafing || input.y > 0.1f);
    isSprinting = value && can;
}

void ThirdPersonController::Crouch() {
    if (isCrouching) {
        if (CanStandUp()) isCrouching = false;
        return;
    }
    if (isGrounded && !actions()) isCrouching = true;
}

void ThirdPersonController::Jump() {
    if (!isGrounded || isJumping || actions() || isCrouching || autoCrouch || lockMovement) return;
    if (currentStamina < jumpStamina) return;
    isJumping = true;
    jumpCounter_ = jumpTimer;
    // PhysicsStep gives the actual push. Until then the cleared ground flag refuses a second jump,
    // and the running counter keeps CheckGround from grounding the character during take-off.
    jumpPending_ = true;
    isGrounded = false;
    ReduceStamina(jumpStamina, false);
    currentStaminaRecoveryDelay = staminaRecoveryDelay;
}

void ThirdPersonController::Roll() {
    if (!isGrounded || isJumping || actions() || lockMovement || currentStamina < rollStamina) return;
    // The turn is immediate because PhysicsStep rolls along the body's forward axis and
    // UpdateMotor does not turn a rolling body. Without input the roll goes where the character
    // faces.
    if (moveDirection.sqrMagnitude() > 0.0f) transform()->set_rotation(Quaternion::LookRotation(moveDirection));
    isRolling = true;
    rollCounter_ = rollDuration;
    ReduceStamina(rollStamina, false);
    currentStaminaRecoveryDelay = staminaRecoveryDelay;
    // The roll's length comes from its timer, so an animator without this state still lets the
    // character roll.
    if (Animator* a = animator(); a && a->HasState(0, H().roll)) a->CrossFadeInFixedTime("Roll", 0.1f, 0);
}

void ThirdPersonController::Strafe() {
    // OnlyFree is tested first and so wins over lockInStrafe.
    if (locomotionType == LocomotionType::OnlyFree) isStrafing = false;
    else if (locomotionType == LocomotionType::OnlyStrafe || lockInStrafe) isStrafing = true;
    else isStrafing = !isStrafing;
}

void ThirdPersonController::UpdateTargetDirection(Transform* referenceTransform) {
    if (referenceTransform) {
        const Vector3 forward = Flat(referenceTransform->forward());
        // A reference looking straight up or down has no heading; the last good axes stay in use.
        if (forward.sqrMagnitude() > 0.0f) {
            referenceForward = forward;
            referenceRight = Vector3::Cross(Vector3::up(), forward);
        }
    }
    targetDirection = referenceRight * input.x + referenceForward * input.y;
}

void ThirdPersonController::RotateToDirection(Vector3 direction) {
    const Vector3 flat = Flat(direction);
    if (lockRotation || flat.sqrMagnitude() == 0.0f) return;
    const MovementSpeed& m = isStrafing ? strafeSpeed : freeSpeed;
    targetRotation = Quaternion::LookRotation(flat);
    // Turns by at most rotationSpeed degrees per second, so the call has to be repeated each frame
    // until the heading is reached.
    transform()->set_rotation(Quaternion::RotateTowards(transform()->rotation(), targetRotation, m.rotationSpeed * Time::deltaTime));
}

void ThirdPersonController::RotateToTarget(Transform* target) {
    if (target) RotateToDirection(target->position() - transform()->position());
}

void ThirdPersonController::RotateWithAnotherTransform(Transform* referenceTransform) {
    if (referenceTransform) RotateToDirection(referenceTransform->forward());
}

void ThirdPersonController::AirControl() { PhysicsStep(Time::fixedDeltaTime); }

void ThirdPersonController::UpdateAnimator() {
    Animator* a = animator();
    if (!a || !a->isActiveAndEnabled()) return;
    const MovementSpeed& m = isStrafing ? strafeSpeed : freeSpeed;
    const float dt = Time::deltaTime;
    const float magnitude = Mathf::Clamp01(input.magnitude());
    // Strafing scales the input to the animation speed: (0.6, 0.8) has length 1 and at speed 1.5
    // gives (0.9, 1.2). Free movement turns the body instead, so it feeds only the vertical value.
    const float horizontal = isStrafing ? input.x * (speed > 0.0f ? speed / magnitude : 0.0f) : 0.0f;
    const float vertical = isStrafing ? input.y * (speed > 0.0f ? speed / magnitude : 0.0f) : speed;
    // PhysicsStep sets stopMove in front of a steep rise; zeros here keep the legs from running on
    // the spot.
    a->SetFloat(H().inputHorizontal, stopMove ? 0.0f : horizontal, m.animationSmooth, dt);
    a->SetFloat(H().inputVertical, stopMove ? 0.0f : vertical, m.animationSmooth, dt);
    a->SetFloat(H().inputMagnitude, stopMove ? 0.0f : speed, m.animationSmooth, dt);
    a->SetBool(H().isGrounded, isGrounded);
    a->SetBool(H().isStrafing, isStrafing);
    a->SetBool(H().isSprinting, isSprinting);
    a->SetBool(H().isCrouching, isCrouching || autoCrouch);
    a->SetFloat(H().groundDistance, groundDistance);
}

bool ThirdPersonController::IsAnimatorTag(const std::string& tag) const {
    Animator* a = animator();
    if (!a) return false;
    for (int l = 0; l < a->layerCount(); ++l)
        if (a->GetCurrentAnimatorStateInfo(l).IsTag(tag)) return true;
    return false;
}

void ThirdPersonController::CheckTriggers(Collider* other) {
    // A flag apart from isCrouching, so leaving the zone gives back the crouch the player chose.
    if (other && other->CompareTag("AutoCrouch")) autoCrouch = true;
}

void ThirdPersonController::CheckTriggerExit(Collider* other) {
    if (other && other->CompareTag("AutoCrouch")) autoCrouch = false;
}

}  // namespace engine::character
