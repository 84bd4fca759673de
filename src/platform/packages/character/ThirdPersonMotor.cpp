/*
 * Moves a rigidbody character in two beats. UpdateMotor runs on frame time and settles stamina,
 * move direction, speed and the turning of the body; PhysicsStep runs on the physics step and
 * turns these into a velocity. On the ground gravity is off and the body is held a small gap above
 * the surface; in the air gravity is on and only the horizontal speed is steered. Init has to come
 * first, as it finds the rigidbody and capsule that the steps work on.
 */
#include "platform/packages/character/ThirdPersonMotor.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/packages/character/ICharacterController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine::character {
namespace {

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v.sqrMagnitude() > 1e-8f ? v.normalized() : Vector3::zero();
}

constexpr float kSnapSpeed = 6.0f;  // fastest vertical follow of the ground, m/s

}  // namespace

ICharacterController* ThirdPersonMotor::charController() const {
    // The cast gives null when no component with this interface was found, and TakeDamage then
    // handles the health itself.
    return dynamic_cast<ICharacterController*>(charControllerComponent_.get());
}

void ThirdPersonMotor::Init() {
    rigidbody_ = GetComponent<Rigidbody>();
    capsule_ = GetComponent<CapsuleCollider>();
    // Collisions must not tip or spin the body; its rotation is set through the transform.
    if (Rigidbody* body = rigidbody_.get()) body->set_constraints(RigidbodyConstraints::FreezeRotation);
    if (CapsuleCollider* capsule = capsule_.get()) {
        colliderHeight = capsule->height();
        colliderRadius = capsule->radius();
    }
    // A repeated Init looks the components up again but keeps the present health and stamina.
    if (!initialized_) {
        currentHealth = static_cast<float>(maxHealth);
        currentStamina = maxStamina;
    }
    initialized_ = true;
    if (locomotionType == LocomotionType::OnlyStrafe) isStrafing = true;
    for (const auto& c : gameObject()->components()) {
        if (dynamic_cast<ICharacterController*>(c.get())) {
            charControllerComponent_ = c.get();
            break;
        }
    }
}

// The transform's origin is taken as the soles of the feet; the heights in the checks below are
// measured from it.
Vector3 ThirdPersonMotor::Feet() const { return transform()->position(); }

float ThirdPersonMotor::CurrentHeight() const { return isCrouching || isRolling || autoCrouch ? crouchHeight : colliderHeight; }

void ThirdPersonMotor::ReduceStamina(float value, bool accumulative) {
    // With accumulative the value is a cost per second, as for sprinting; without it the whole
    // value is taken at once, as for a jump.
    currentStamina -= accumulative ? value * Time::deltaTime : value;
    if (currentStamina < 0.0f) currentStamina = 0.0f;
}

void ThirdPersonMotor::StaminaRecovery(float deltaTime) {
    if (currentStaminaRecoveryDelay > 0.0f) {
        currentStaminaRecoveryDelay -= deltaTime;
        // Nothing is regained in a frame that still had delay left.
        return;
    }
    if (currentStamina < maxStamina) currentStamina = Mathf::Min(maxStamina, currentStamina + staminaRecovery * deltaTime);
}

void ThirdPersonMotor::UpdateMotor() {
    const float dt = Time::deltaTime;
    if (isSprinting) {
        ReduceStamina(sprintStamina, true);
        // Restarted in each sprinting frame, so recovery begins only once the full delay has
        // passed after the last of them.
        currentStaminaRecoveryDelay = staminaRecoveryDelay;
        if (currentStamina <= 0.0f) isSprinting = false;
    } else {
        StaminaRecovery(dt);
    }

    const float magnitude = Mathf::Clamp01(input.magnitude());
    if (isStrafing) {
        // Strafing moves along the body's own axes, free movement along the reference axes.
        moveDirection = transform()->right() * input.x + transform()->forward() * input.y;
        moveDirection.y = 0.0f;
    } else {
        moveDirection = referenceRight * input.x + referenceForward * input.y;
    }
    // The length is dropped: how far the stick is pushed only picks a speed below and does not
    // scale it.
    moveDirection = moveDirection.sqrMagnitude() > 1e-8f ? moveDirection.normalized() : Vector3::zero();

    if (!lockSpeed) {
        const MovementSpeed& m = isStrafing ? strafeSpeed : freeSpeed;
        // The order decides: crouching wins over sprinting, and sprinting over walking. Here
        // targetSpeed is the real speed for PhysicsStep, while speed is the animation value: 0.5,
        // 1 or 1.5. An input of 0.3 without crouch or sprint walks.
        if (magnitude < 0.05f) {
            targetSpeed = 0.0f;
            speed = 0.0f;
        } else if (isCrouching || autoCrouch) {
            targetSpeed = m.crouchSpeed;
            speed = 0.5f;
        } else if (isSprinting) {
            targetSpeed = m.sprintSpeed;
            speed = 1.5f;
        } else if (m.walkByDefault || magnitude <= 0.5f) {
            targetSpeed = m.walkSpeed;
            speed = 0.5f;
        } else {
            targetSpeed = m.runningSpeed;
            speed = 1.0f;
        }
    }

    // Free movement turns the body towards where it goes; strafing leaves turning to the camera.
    if (!isStrafing && !lockRotation && !isRolling && moveDirection.sqrMagnitude() > 0.0f) {
        targetRotation = Quaternion::LookRotation(moveDirection);
        transform()->set_rotation(Quaternion::RotateTowards(transform()->rotation(), targetRotation,
                                                            freeSpeed.rotationSpeed * dt));
    }
}

void ThirdPersonMotor::ControlCapsuleHeight() {
    CapsuleCollider* capsule = capsule_.get();
    if (!capsule) return;
    const float height = CurrentHeight();
    if (capsule->height() == height) return;
    capsule->set_height(height);
    // Half the height as centre keeps the capsule's bottom at the feet, so the character shrinks
    // from the top.
    capsule->set_center({0.0f, height * 0.5f, 0.0f});
}

bool ThirdPersonMotor::CanStandUp() const {
    // A slightly thinner sphere keeps a wall that the capsule touches from counting as a ceiling.
    // It rises by the missing height and 0.05 more: from 1.2 to 1.8 that is 0.65.
    const float radius = colliderRadius * 0.9f;
    const Vector3 origin = Feet() + Vector3::up() * (crouchHeight - colliderRadius);
    RaycastHit hit;
    return !Physics::SphereCast(origin, radius, Vector3::up(), hit, colliderHeight - crouchHeight + 0.05f, groundLayer,
                                QueryTriggerInteraction::Ignore);
}

void ThirdPersonMotor::CheckGround() {
    // Rays, not sphere casts: a sphere cast from inside the character's own capsule costs a
    // penetration test each time, and a hundred characters check every physics step.
    const float height = CurrentHeight();
    // Starting at half height lets the ray still find ground that the feet have sunk into; the
    // distance below then comes out negative.
    const Vector3 center = Feet() + Vector3::up() * (height * 0.5f);
    const float reach = height * 0.5f + groundMaxDistance + stepOffsetMaxHeight;
    const bool wasGrounded = isGrounded;
    // Standing and airborne characters use different limits, so a small gap at the boundary need
    // not flip the state back and forth.
    const float within = wasGrounded ? groundMaxDistance : groundMinDistance;
    groundDistance = 10.0f;
    groundNormal = Vector3::up();
    RaycastHit hit;
    if (Physics::Raycast(center, Vector3::down(), hit, reach, groundLayer, QueryTriggerInteraction::Ignore)) {
        groundDistance = hit.distance - height * 0.5f;
        groundNormal = hit.normal;
    }
    if (groundDistance > within) {
        // Nothing right below the centre: the capsule may still stand on an edge.
        const float edge = colliderRadius * 0.8f;
        // The nearest of the hits wins and brings its own normal, which then decides about the
        // slope and the direction of movement.
        for (Vector3 offset : {Vector3{edge, 0, 0}, Vector3{-edge, 0, 0}, Vector3{0, 0, edge}, Vector3{0, 0, -edge}}) {
            if (!Physics::Raycast(center + offset, Vector3::down(), hit, reach, groundLayer, QueryTriggerInteraction::Ignore))
                continue;
            const float distance = hit.distance - height * 0.5f;
            if (distance < groundDistance) {
                groundDistance = distance;
                groundNormal = hit.normal;
            }
        }
    }
    const bool walkable = Vector3::Angle(groundNormal, Vector3::up()) <= slopeLimit;
    // Ground steeper than the limit counts as air even when touched, so gravity takes over. A
    // fresh jump stays airborne until its counter runs out, although the ground is still near.
    isGrounded = walkable && groundDistance <= within && !(isJumping && jumpCounter_ > 0.0f);
}

float ThirdPersonMotor::HoverGap() const {
    // On a slope the capsule's round bottom needs more height over the point below its centre.
    const float cosine = Mathf::Max(groundNormal.y, 0.5f);
    // For a radius of 0.3 on a 45 degree slope the extra is 0.3 x (1.414 - 1), about 0.12. The
    // floor of 0.5 on the cosine limits the extra to one radius.
    return hoverHeight + colliderRadius * (1.0f / cosine - 1.0f);
}

ThirdPersonMotor::Ahead ThirdPersonMotor::ProbeAhead(Vector3 direction) const {
    // One ray down just ahead of the capsule: a level top within the step offset is a step to be
    // lifted onto; a rise steeper than the slope limit stops the character.
    const Vector3 feet = Feet();
    // The ray starts 0.05 above the highest step and ends 0.3 below the feet. A deeper drop gives
    // no hit and neither lifts nor stops the character.
    const Vector3 from = feet + direction * (colliderRadius + 0.12f) + Vector3::up() * (stepOffsetMaxHeight + 0.05f);
    RaycastHit hit;
    Ahead ahead;
    if (!Physics::Raycast(from, Vector3::down(), hit, stepOffsetMaxHeight + 0.35f, groundLayer, QueryTriggerInteraction::Ignore))
        return ahead;
    const float angle = Vector3::Angle(hit.normal, Vector3::up());
    if (angle > slopeLimit) {
        // Only a steep face that rises above the feet stops; a steep way down does not.
        ahead.steep = hit.point.y > feet.y + 0.01f;
        return ahead;
    }
    // Gentle slopes need no lift, since PhysicsStep follows them along the ground's plane. Rises
    // of up to 0.05 are left to its height correction.
    if (angle <= 5.0f) {
        const float lift = hit.point.y + hoverHeight - feet.y;
        if (lift > 0.05f && lift <= stepOffsetMaxHeight + hoverHeight) ahead.lift = lift;
    }
    return ahead;
}

void ThirdPersonMotor::PhysicsStep(float deltaTime) {
    Rigidbody* body = rigidbody_.get();
    if (!body || ragdolled || deltaTime <= 0.0f) return;
    // The timers run before the height and ground checks, so a roll that ends now is measured at
    // its new height in this same step.
    if (jumpCounter_ > 0.0f) jumpCounter_ -= deltaTime;
    if (isRolling && (rollCounter_ -= deltaTime) <= 0.0f) isRolling = false;
    ControlCapsuleHeight();
    CheckGround();
    if (isJumping && jumpCounter_ <= 0.0f && isGrounded) isJumping = false;

    Vector3 desired = moveDirection * targetSpeed;
    // A roll overrides lockMovement and the input direction.
    if (isRolling) desired = Flat(transform()->forward()) * rollSpeed;
    else if (lockMovement) desired = Vector3::zero();
    const Vector3 direction = Flat(desired);
    const Ahead ahead = direction.sqrMagnitude() > 0.0f && isGrounded ? ProbeAhead(direction) : Ahead{};
    stopMove = ahead.steep;
    if (stopMove) desired = Vector3::zero();

    Vector3 velocity = body->velocity();
    if (jumpPending_) {
        jumpPending_ = false;
        body->set_useGravity(true);
        // The speed that just reaches jumpHeight, from v squared = 2gh: with gravity 9.81 and a
        // height of 1 it is about 4.43.
        const float up = Mathf::Sqrt(2.0f * Mathf::Abs(Physics::gravity.y) * jumpHeight);
        body->set_velocity({desired.x, up, desired.z});
        // Leaves before the ground branch, which would replace the upward speed with its height
        // correction.
        return;
    }
    if (isGrounded && !isJumping) {
        body->set_useGravity(false);
        if (ahead.lift > 0.0f && !isJumping) {
            body->set_position(body->position() + Vector3::up() * ahead.lift);
            // The distance was measured before the lift; the correction below needs the one that
            // holds now.
            groundDistance = hoverHeight;
        }
        // Along the ground's plane, at the full speed, holding the hover height.
        Vector3 along = Vector3::ProjectOnPlane(desired, groundNormal);
        // Projection shortens the vector: 4 m/s on a 45 degree slope would fall to about 2.83.
        // Scaling it back keeps the same speed on slopes as on the flat.
        if (along.sqrMagnitude() > 1e-8f) along = along.normalized() * desired.magnitude();
        // Aims to close the height error in one step: 0.05 too low at a step of 0.02 s asks for
        // 2.5 m/s. An error of 0.2 would ask for 10 and is held to 6.
        const float correction = Mathf::Clamp((HoverGap() - groundDistance) / deltaTime, -kSnapSpeed, kSnapSpeed);
        body->set_velocity({along.x, along.y + correction, along.z});
    } else {
        body->set_useGravity(true);
        Vector3 horizontal{velocity.x, 0.0f, velocity.z};
        if (jumpAirControl && !isRolling) {
            // Without input the aim is zero and the horizontal speed is kept, so a running jump
            // carries on. The vertical speed is left to gravity.
            const Vector3 aim = direction * (targetSpeed > 0.0f ? Mathf::Max(airSpeed, targetSpeed) : 0.0f);
            if (aim.sqrMagnitude() > 0.0f) horizontal = Vector3::Lerp(horizontal, aim, airSmooth * deltaTime);
        }
        body->set_velocity({horizontal.x, velocity.y, horizontal.z});
    }
}

void ThirdPersonMotor::TakeDamage(const Damage& damage, bool hitReaction) {
    (void)hitReaction;
    if (ICharacterController* owner = charController()) {
        owner->TakeDamage(damage);
        onReceiveDamage.Invoke(damage);
        // The owner deals with the damage, so the motor's own health stays as it is and onDead is
        // not raised from here.
        return;
    }
    // Tested before and after the loss, so onDead comes with the hit that kills and later hits are
    // ignored.
    if (isDead()) return;
    currentHealth -= static_cast<float>(damage.damageValue);
    onReceiveDamage.Invoke(damage);
    if (isDead()) onDead.Invoke(gameObject());
}

}  // namespace engine::character
