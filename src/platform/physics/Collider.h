#pragma once
// Collider: the shape of an object for contacts, triggers and queries. Colliders on an object
// with a Rigidbody, or below one, move with that body; the others are static.
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
namespace detail {
class ContactTracker;
class PhysicsWorld;
struct ColliderState;
}  // namespace detail

class Collider : public Behaviour {
public:
    Collider() = default;
    // Copies carry the settings; the copy joins the world on its own.
    Collider(const Collider& other) : Behaviour(other), isTrigger_(other.isTrigger_) {}
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool value);
    // The nearest Rigidbody on this object or above it while this collider is in the world.
    virtual Rigidbody* attachedRigidbody() const;
    // The world-space box around the shape; empty while the collider is not in the world.
    Bounds bounds() const;

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    // A size, radius or mesh changed: the shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class detail::ContactTracker;
    friend class detail::PhysicsWorld;
    // The shape at the given world scale, around the collider's own origin.
    virtual ColliderShape Shape(Vector3 scale) const = 0;
    // Where the shape's origin sits in the object's local space (before scale).
    virtual Vector3 ShapeOffset() const { return Vector3::zero(); }
    // Triangle meshes can't be part of a moving compound; they follow their body on their own.
    virtual bool IsConcave() const { return false; }

    detail::ColliderState* state_ = nullptr;
    bool isTrigger_ = false;
};

}  // namespace engine
