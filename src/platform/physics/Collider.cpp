/*
 * Joins a collider to the physics world when enabled and takes it out when disabled or destroyed.
 * state_ is null outside the world, and the lookups then return null or an empty box.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    if (state_) detail::PhysicsWorld::Get().RemoveCollider(this);
}

void Collider::set_isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::ShapeChanged() { detail::PhysicsWorld::Get().ColliderChanged(this); }

void Collider::EngineEnable() { detail::PhysicsWorld::Get().AddCollider(this); }

void Collider::EngineDisable() { detail::PhysicsWorld::Get().RemoveCollider(this); }

Rigidbody* Collider::attachedRigidbody() const {
    if (!state_) return nullptr;
    if (state_->dirty) detail::PhysicsWorld::Get().Sync();
    // Sync may change state_, so it is tested again before the body is read.
    return state_ && state_->body ? state_->body->rigidbody : nullptr;
}

Bounds Collider::bounds() const {
    if (!state_) return Bounds();
    detail::PhysicsWorld::Get().Sync();
    // Sync comes first so the box follows current transforms; a shape neither placed alone nor
    // held as a child has no bounds.
    if (!state_ || !state_->shape || !(state_->placed || state_->childIndex >= 0)) return Bounds();
    btVector3 lo, hi;
    state_->shape->getAabb(detail::PhysicsWorld::Get().ShapeTransform(*state_), lo, hi);
    Bounds b;
    b.SetMinMax(detail::FromBt(lo), detail::FromBt(hi));
    return b;
}

}  // namespace engine
