/*
 * Keeps a body's settings and passes changes to the physics world while holding the pushes it
 * receives. state_ exists only while the body is in the world: velocities then come from the
 * Bullet body, otherwise from stored fields. Position and rotation always go through the
 * transform. The push methods all end in Accumulate, which adds to totals in state_ and does not
 * move the body itself. Sync can change state_, so it is tested again afterwards.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

// Velocities and state_ are left out on purpose of the list: a copy starts at rest and outside the
// world until it is enabled.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      centerOfMass_(other.centerOfMass_),
      centerOfMassSet_(other.centerOfMassSet_) {}

Rigidbody::~Rigidbody() {
    if (state_) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::EngineEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::EngineDisable() {
    PhysicsWorld::Get().RemoveBody(this);
    // A body that comes back (a pooled object) starts at rest.
    velocity_ = angularVelocity_ = Vector3::zero();
}

void Rigidbody::set_mass(float value) {
    // The floor keeps the division by mass in Accumulate finite for ordinary impulses. NaN fails
    // the comparison too and becomes 1e-7.
    value = value > 1e-7f ? value : 1e-7f;
    if (mass_ == value) return;
    mass_ = value;
    PhysicsWorld::Get().BodyChanged(this);
}

void Rigidbody::set_useGravity(bool value) { useGravity_ = value; }

void Rigidbody::set_isKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    // Pending targets belong to kinematic movement, so a switch either way drops them.
    if (state_) state_->moveToPosition = state_->moveToRotation = false;
    PhysicsWorld::Get().BodyChanged(this);
}

void Rigidbody::set_constraints(RigidbodyConstraints value) {
    if (constraints_ == value) return;
    constraints_ = value;
    PhysicsWorld::Get().ConstraintsChanged(this);
}

Vector3 Rigidbody::centerOfMass() const {
    // A centre set by hand wins. Otherwise Sync runs first so that the computed centre reflects
    // recent collider changes.
    if (centerOfMassSet_ || !state_) return centerOfMass_;
    PhysicsWorld::Get().Sync();
    return state_ ? state_->centerOfMass : centerOfMass_;
}

void Rigidbody::set_centerOfMass(Vector3 value) {
    // Setting the same value still counts the first time, because it turns off the computed
    // centre.
    if (centerOfMassSet_ && centerOfMass_ == value) return;
    centerOfMass_ = value;
    centerOfMassSet_ = true;
    PhysicsWorld::Get().BodyChanged(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Transform* t = transform();
    return t->position() + t->rotation() * centerOfMass();
}

Vector3 Rigidbody::velocity() const {
    if (state_ && state_->body) return FromBt(state_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::set_velocity(Vector3 value) {
    // The field is written even when a body exists; velocity() falls back to it when there is
    // none.
    velocity_ = value;
    if (state_ && state_->body) state_->body->setLinearVelocity(ToBt(value));
}

Vector3 Rigidbody::angularVelocity() const {
    if (state_ && state_->body) return FromBt(state_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::set_angularVelocity(Vector3 value) {
    angularVelocity_ = value;
    if (state_ && state_->body) state_->body->setAngularVelocity(ToBt(value));
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Spin adds to the linear velocity away from the centre of mass: turning at (0, 1, 0), a point
    // 1 unit along x gains (0, 0, -1).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::set_position(Vector3 value) { transform()->set_position(value); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::set_rotation(Quaternion value) { transform()->set_rotation(value); }

void Rigidbody::MovePosition(Vector3 position) {
    // Only a kinematic body in the world can hold a target for the next step. There, a second call
    // before the step replaces the first target.
    if (!isKinematic_ || !state_) {
        set_position(position);
        return;
    }
    state_->moveToPosition = true;
    state_->targetPosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!isKinematic_ || !state_) {
        set_rotation(rotation);
        return;
    }
    state_->moveToRotation = true;
    state_->targetRotation = rotation.normalized();
}

void Rigidbody::Accumulate(Vector3 linear, Vector3 angular, ForceMode mode) {
    // Pushes on a kinematic body or one outside the world are dropped, not saved for later.
    if (!state_ || isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            state_->force += linear;
            state_->torque += angular;
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass cancels the later effect of mass: acceleration 3 on mass 2
            // becomes force 6.
            state_->force += linear * mass_;
            state_->torque += angular * mass_;
            break;
        case ForceMode::Impulse: {
            // Impulses become velocity changes right away: 10 on mass 2 adds 5.
            state_->deltaVelocity += linear / mass_;
            // The turning part needs the Bullet body's world inverse inertia, so pending changes
            // are brought in before it is read.
            PhysicsWorld::Get().Sync();
            if (state_ && state_->body)
                state_->deltaAngularVelocity += FromBt(state_->body->getInvInertiaTensorWorld() * ToBt(angular));
            break;
        }
        case ForceMode::VelocityChange:
            state_->deltaVelocity += linear;
            state_->deltaAngularVelocity += angular;
            break;
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { Accumulate(force, Vector3::zero(), mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    // An off-centre push also turns the body: force (0, 0, 10) applied 1 unit along x from the
    // centre gives torque (0, -10, 0).
    Accumulate(force, Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!state_) return;
    // The push acts at the point of the body's colliders nearest the blast.
    Bounds box;
    bool any = false;
    for (Collider* c : GetComponentsInChildren<Collider>()) {
        // Colliders below this object may belong to another Rigidbody further down; those must not
        // widen the box.
        if (c->attachedRigidbody() != this) continue;
        const Bounds b = c->bounds();
        // bounds() is empty for a collider that isn't placed, and merging that would stretch the
        // box towards a meaningless point.
        if (b.size() == Vector3::zero()) continue;
        if (any)
            box.Encapsulate(b);
        else
            box = b;
        any = true;
    }
    const Vector3 center = worldCenterOfMass();
    // The nearest point is taken on the merged box, so it can lie off the real surfaces. Without a
    // usable collider the centre of mass stands in.
    const Vector3 at = any ? box.ClosestPoint(explosionPosition) : center;
    const float distance = Vector3::Distance(at, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // Strength falls with distance: at 4 units in a radius of 10, a force of 100 pushes with 60.
    // The return above keeps the scale from going negative.
    const float scale = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Distance was measured from the true position, so lowering the centre changes only the
    // direction of the push, not its strength.
    const Vector3 blast = explosionPosition - Vector3::up() * upwardsModifier;
    // If the push point is the blast centre itself there is no direction between them, so the push
    // aims at the centre of mass; if that coincides too, it goes straight up.
    Vector3 direction = (at == blast ? center - blast : at - blast).normalized();
    if (direction == Vector3::zero()) direction = Vector3::up();
    AddForceAtPosition(direction * (explosionForce * scale), at, mode);
}

}  // namespace engine
