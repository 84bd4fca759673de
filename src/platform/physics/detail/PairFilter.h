#pragma once
// Which world objects meet: the kinds' pair filter in the broadphase, and the layer matrix and
// ignored pairs over the narrow phase and its contact points.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/PhysicsWorld.h"

namespace engine::detail {

// What a world object's user pointer holds.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

// The broadphase group and mask of an object of a kind.
int GroupOf(ObjectKind kind);
int MaskOf(ObjectKind kind);

// Parts and followers of one body never meet each other.
struct SameBodyFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    static const void* BodyOf(btBroadphaseProxy* proxy);
};

// Pairs of single colliders that the layer matrix or an ignored pair keeps apart skip the
// narrow phase (a crowd's walkers on one layer pass through each other); a body of several
// parts is filtered point by point by FilteredWorld.
class FilteredDispatcher : public btCollisionDispatcher {
public:
    FilteredDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& owner)
        : btCollisionDispatcher(configuration), owner_(owner) {}

    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

private:
    // The one collider an object stands for, or null for a compound of several parts.
    const ColliderState* Single(const btCollisionObject* object) const;

    const PhysicsWorld& owner_;
};

// Drops the contact points of colliders that are told to pass through each other, part by part
// of a compound, before the solver sees them.
class FilteredWorld : public btDiscreteDynamicsWorld {
public:
    FilteredWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, const PhysicsWorld& owner)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

    void performDiscreteCollisionDetection() override;

private:
    const PhysicsWorld& owner_;
};

}  // namespace engine::detail
