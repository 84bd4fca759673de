#pragma once
// The motor of a third-person character: a capsule rigid body that walks, runs, sprints, crouches,
// jumps and rolls over the physics layer, with ground check, slope limit and step offset, stamina
// and health, and the damage entry. The body hovers a little above the ground it stands on (no
// ground friction), follows ramps, is lifted onto steps up to stepOffsetMaxHeight and stops at
// slopes steeper than slopeLimit. Velocities are applied in the physics step.
#include <string>

#include "platform/core/Action.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/packages/character/Damage.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace engine::character {

class ICharacterController;

enum class LocomotionType { FreeWithStrafe, OnlyStrafe, OnlyFree };

// Speeds of one way of moving (free or strafing), metres per second.
struct MovementSpeed {
    float rotationSpeed = 540.0f;  // degrees per second
    bool walkByDefault = false;
    float walkSpeed = 2.0f;
    float runningSpeed = 4.0f;
    float sprintSpeed = 6.0f;
    float crouchSpeed = 1.5f;
    float animationSmooth = 0.2f;  // damping of the locomotion parameters, seconds
};

class ThirdPersonMotor : public MonoBehaviour, public IDamageReceiver {
public:
    // Health.
    int maxHealth = 100;
    float currentHealth = 100.0f;
    bool isDead() const { return currentHealth <= 0.0f; }
    Event<const Damage&> onReceiveDamage;
    Event<GameObject*> onDead;

    // Stamina: spent by sprint (per second), jump, roll and attacks; recovered per second once
    // the recovery delay has run out.
    float maxStamina = 200.0f;
    float currentStamina = 200.0f;
    float staminaRecovery = 40.0f;
    float staminaRecoveryDelay = 1.0f;
    float currentStaminaRecoveryDelay = 0.0f;
    float sprintStamina = 30.0f;
    float jumpStamina = 30.0f;
    float rollStamina = 25.0f;

    // Locomotion.
    LocomotionType locomotionType = LocomotionType::FreeWithStrafe;
    MovementSpeed freeSpeed;
    MovementSpeed strafeSpeed;

    // Capsule and ground.
    float crouchHeight = 1.1f;
    int groundLayer = 1;  // layer mask
    float groundMinDistance = 0.1f;
    float groundMaxDistance = 0.5f;
    float slopeLimit = 45.0f;
    float stepOffsetMaxHeight = 0.5f;
    float hoverHeight = 0.02f;

    // Jump (apex height in metres) with air control, and roll.
    float jumpHeight = 1.5f;
    float jumpTimer = 0.3f;
    bool jumpAirControl = true;
    float airSpeed = 4.0f;
    float airSmooth = 6.0f;
    float rollSpeed = 6.0f;
    float rollDuration = 0.6f;

    // Written by the input each frame.
    Vector2 input;
    float speed = 0.0f;  // locomotion level: 0 idle, 0.5 walk, 1 run, 1.5 sprint

    // State flags.
    bool isStrafing = false;
    bool isSprinting = false;
    bool isCrouching = false;
    bool isGrounded = false;
    bool isJumping = false;
    bool isRolling = false;
    bool quickStop = false;
    bool landHigh = false;
    bool customAction = false;
    bool lockMovement = false;
    bool lockSpeed = false;
    bool lockRotation = false;
    bool forceRootMotion = false;
    bool ragdolled = false;
    bool stopMove = false;  // the way ahead is blocked (too steep)
    bool lockInStrafe = false;
    bool autoCrouch = false;

    float groundDistance = 0.0f;
    Vector3 groundNormal = Vector3::up();
    Vector3 targetDirection;
    Quaternion targetRotation = Quaternion::identity();
    Vector3 moveDirection;  // world, unit or zero
    float targetSpeed = 0.0f;  // metres per second this frame

    // The body and capsule on the same object, found at initialisation.
    Rigidbody* _rigidbody() const { return rigidbody_.get(); }
    CapsuleCollider* _capsuleCollider() const { return capsule_.get(); }
    float colliderHeight = 1.8f;
    float colliderRadius = 0.3f;
    // The game's character on the same object (looked up last at initialisation).
    ICharacterController* charController() const;

    bool actions() const { return isRolling || quickStop || landHigh || customAction; }

    virtual void Init();
    // The per-frame motor step: stamina, locomotion speed and direction, rotation.
    virtual void UpdateMotor();
    // The physics step: ground check, capsule height, steps, slopes, velocities.
    void PhysicsStep(float deltaTime);

    // Forwards to the game's character when there is one, which owns the health; otherwise
    // lowers the health here and raises onDead once.
    void TakeDamage(const Damage& damage, bool hitReaction = true) override;
    void ReduceStamina(float value, bool accumulative);
    bool CanStandUp() const;

protected:
    struct Ahead {
        bool steep = false;
        float lift = 0.0f;  // onto a step, metres
    };
    void CheckGround();
    void ControlCapsuleHeight();
    void StaminaRecovery(float deltaTime);
    Ahead ProbeAhead(Vector3 direction) const;
    float HoverGap() const;
    Vector3 Feet() const;
    float CurrentHeight() const;

    Ref<Rigidbody> rigidbody_;
    Ref<CapsuleCollider> capsule_;
    Ref<Component> charControllerComponent_;
    Vector3 referenceForward = Vector3::forward();
    Vector3 referenceRight = Vector3::right();
    float jumpCounter_ = 0.0f;
    float rollCounter_ = 0.0f;
    bool jumpPending_ = false;
    bool initialized_ = false;
};

}  // namespace engine::character
