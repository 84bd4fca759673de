/*
 * Settles which objects collide, in three stages. Each object gets a group bit and a mask from its
 * kind, and the broadphase callback drops a pair when either mask refuses the other or when the
 * two share a body. The dispatcher then skips the narrow phase for single colliders that the
 * collision filter keeps apart, and the world removes the contact points still left between such
 * colliders after detection. The last two stages do their own work only while that filter is
 * active.
 */
#include "platform/physics/detail/PairFilter.h"

#include "platform/physics/detail/CollisionFilter.h"

namespace engine::detail {

namespace {

// Pair filter: statics meet moving bodies and triggers; triggers meet anything but statics of
// their own kind; kinematic bodies meet neither statics nor each other (no callbacks there).
constexpr int kStatic = 1 << 6;
constexpr int kStaticTrigger = 1 << 7;
constexpr int kDynamic = 1 << 8;
constexpr int kKinematic = 1 << 9;
constexpr int kBodyTrigger = 1 << 10;

}  // namespace

int GroupOf(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Static: return kStatic;
        case ObjectKind::StaticTrigger: return kStaticTrigger;
        case ObjectKind::Dynamic: return kDynamic;
        case ObjectKind::Kinematic: return kKinematic;
        case ObjectKind::BodyTrigger: return kBodyTrigger;
    }
    return 0;
}

// A pair needs the consent of both masks, so every entry here has its mirror: Static lists Dynamic
// and Dynamic lists Static. Adding a kind to one mask alone changes nothing.
int MaskOf(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Static: return kDynamic | kBodyTrigger;
        case ObjectKind::StaticTrigger: return kDynamic | kKinematic | kBodyTrigger;
        case ObjectKind::Dynamic: return kStatic | kStaticTrigger | kDynamic | kKinematic | kBodyTrigger;
        case ObjectKind::Kinematic: return kStaticTrigger | kDynamic | kBodyTrigger;
        case ObjectKind::BodyTrigger: return kStatic | kStaticTrigger | kDynamic | kKinematic | kBodyTrigger;
    }
    return 0;
}

bool SameBodyFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    // Objects without a body pass; two of them would otherwise compare as one body.
    return BodyOf(p0) == nullptr || BodyOf(p0) != BodyOf(p1);
}

// A body's object carries its BodyState and a collider's object a ColliderState that points to
// one, so a follower and its own body yield the same address here.
const void* SameBodyFilter::BodyOf(btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kBodyTag) return object->getUserPointer();
    if (object->getUserIndex() == kColliderTag)
        return static_cast<const ColliderState*>(object->getUserPointer())->body;
    return nullptr;
}

bool FilteredDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    if (!btCollisionDispatcher::needsCollision(body0, body1)) return false;
    const CollisionFilter& filter = CollisionFilter::Get();
    if (!filter.Active()) return true;
    const ColliderState* a = Single(body0);
    const ColliderState* b = Single(body1);
    return !a || !b || filter.Allows(*a, *b);
}

const ColliderState* FilteredDispatcher::Single(const btCollisionObject* object) const {
    if (object->getUserIndex() == kBodyTag &&
        static_cast<const BodyState*>(object->getUserPointer())->children.size() != 1)
        return nullptr;
    return owner_.Resolve(object, 0);
}

void FilteredWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    const CollisionFilter& filter = CollisionFilter::Get();
    if (!filter.Active()) return;
    btDispatcher* dispatcher = getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        // Counted down because removing a point moves the last one into its slot; that point has
        // already been checked, so none is skipped.
        for (int j = manifold->getNumContacts() - 1; j >= 0; --j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            const ColliderState* a = owner_.Resolve(manifold->getBody0(), point.m_index0);
            const ColliderState* b = owner_.Resolve(manifold->getBody1(), point.m_index1);
            if (a && b && !filter.Allows(*a, *b)) manifold->removeContactPoint(j);
        }
    }
}

}  // namespace engine::detail
