/*
 * Answers ray, sphere sweep and overlap queries against the Bullet world. A query first syncs the
 * world, then lets a collector gather the hits that pass the filter, and afterwards picks or
 * orders them itself by distance and join serial, so the outcome doesn't hang on Bullet's
 * reporting order. Rays share one list of hits per thread: casting refills it, and the hits must
 * be turned into results before the next ray on that thread. A neighbourhood gathers the
 * broadphase leaves of a box once, so that short rays inside it can skip the tree walk for as long
 * as the world's revision stays the same.
 */
#include "platform/physics/detail/SceneQuery.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace engine::detail {

namespace {

// One raw hit. The fraction is relative to the length actually cast, so it means a distance only
// once multiplied by that length. Ray hits carry no usable point: HitOf works it out from the
// distance, while sweeps store Bullet's contact point here.
struct Found {
    ColliderState* state;
    float fraction;
    btVector3 normal;
    btVector3 point;
};

// Coarse test before the shape test. Index 0 stands in for a whole compound: its parts share one
// body but may differ in layer or trigger state, so only the ignored body can be ruled out at this
// stage. The collectors must therefore call Accepts again on the part that was hit.
bool ProxyAccepted(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ColliderState* state = PhysicsWorld::Get().Resolve(object, 0);
    if (!state) return false;
    // Parts of a compound are filtered one by one as they are hit.
    if (!state->object) return filter.ignoreBody == nullptr || state->body != filter.ignoreBody;
    return filter.Accepts(*state);
}

// Signed distance from a point to a convex collider's shape (negative inside); +inf for
// concave shapes, which are handled by their faces.
float DistanceTo(const ColliderState& state, const btVector3& point) {
    if (!state.shape->isConvex()) return INFINITY;
    // The solver also fills in witness points, which are dropped here. The margin of 0 makes the
    // probe a bare point, and the cast to a convex shape is valid only because of the check above.
    btGjkEpaSolver2::sResults results;
    return btGjkEpaSolver2::SignedDistance(point, 0, static_cast<const btConvexShape*>(state.shape.get()),
                                           PhysicsWorld::Get().ShapeTransform(state), results);
}

// Whether a ray starting at point starts inside the collider (and so passes through it). A
// point clearly outside the shape's box (which holds the shape with its margin) is outside,
// and the distance test could only call it inside within a hair of the surface, so that test
// is left out for it.
bool StartsInside(const ColliderState& state, const btVector3& point) {
    // Slack around the box. With a box top at y = 1, a point at y = 1.02 lies above 1.01 and is
    // outside at once, while one at y = 1.005 still goes to the exact distance test.
    constexpr float kClear = 0.01f;
    if (state.shape->isConvex()) {
        btVector3 lo, hi;
        state.shape->getAabb(PhysicsWorld::Get().ShapeTransform(state), lo, hi);
        const btVector3 clear(kClear, kClear, kClear);
        lo -= clear;
        hi += clear;
        if (point.x() < lo.x() || point.y() < lo.y() || point.z() < lo.z() || point.x() > hi.x() || point.y() > hi.y() ||
            point.z() > hi.z())
            return false;
    }
    // A point exactly on the surface has distance 0 and counts as outside, so its hit is kept.
    // Concave shapes give +inf and so are never judged inside here.
    return DistanceTo(state, point) < 0.0f;
}

// Gathers ray hits into a list owned by the caller. Constructing it empties that list, so results
// of an earlier ray must be used up before. Both the filter and the list are held by reference and
// have to outlive the cast.
struct RayCollector : btCollisionWorld::RayResultCallback {
    const QueryFilter& filter;
    std::vector<Found>& found;
    RayCollector(const QueryFilter& f, std::vector<Found>& out) : filter(f), found(out) {
        found.clear();
        // A ray from inside a closed mesh does not hit its back faces.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    // Replaces Bullet's default group and mask check, so a query sees objects by the filter alone,
    // not by their collision groups.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyAccepted(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet passes the child's index in m_triangleIndex; for a mesh the same
        // field is the triangle number. Without shape info there is no part to pick, hence -1.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* state = PhysicsWorld::Get().Resolve(r.m_collisionObject, index);
        if (!state || !filter.Accepts(*state)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        found.push_back({state, r.m_hitFraction, normal, btVector3()});
        // The fraction stays at its initial 1, so Bullet doesn't shorten the ray and farther
        // objects are still tested. Returning the hit's own fraction would lose hits that AllHits
        // needs, and those behind a collider the ray starts in.
        return m_closestHitFraction;  // keep every hit
    }
};

// The sweep's counterpart of RayCollector, with a list of its own. It too leaves the closest
// fraction alone, because the nearest hit may later be thrown out as an overlap at the start.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const QueryFilter& filter;
    std::vector<Found> found;
    explicit SweepCollector(const QueryFilter& f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyAccepted(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* state = PhysicsWorld::Get().Resolve(r.m_hitCollisionObject, index);
        if (!state || !filter.Accepts(*state)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        found.push_back({state, r.m_hitFraction, normal, r.m_hitPointLocal});  // the point is in world space
        return m_closestHitFraction;
    }
};

// Gathers the distinct colliders touching the probe object. One collider can report several
// contact points, so a repeated one is dropped by a linear search.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<ColliderState*> found;
    OverlapCollector(const QueryFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyAccepted(proxy, filter); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports pairs that are close but still apart, with a positive distance.
        // Exact touching, at distance 0, counts as an overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of the pair, so the other side's object and its matching
        // index have to be picked together; mixing them would resolve the wrong part of a
        // compound.
        const bool first = w0->getCollisionObject() == probe;
        ColliderState* state =
            PhysicsWorld::Get().Resolve(first ? w1->getCollisionObject() : w0->getCollisionObject(), first ? index1 : index0);
        if (state && filter.Accepts(*state) && std::find(found.begin(), found.end(), state) == found.end())
            found.push_back(state);
        return 0;
    }
};

// How far a ray can usefully reach: past the farthest corner of everything in the world.
float Reach(Vector3 origin, float maxDistance) {
    // Keeps the end of the ray finite: an infinite maxDistance would make origin + dir * length
    // unusable. If the farthest corner is 50 away, an infinite ray is cast 51 long, while a
    // maxDistance of 10 stays 10.
    btVector3 lo, hi;
    PhysicsWorld::Get().collisionWorld()->getBroadphase()->getBroadphaseAabb(lo, hi);
    float farthest = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose low or high on each axis: corner 5 (binary 101) is high
        // x, low y, high z.
        const btVector3 c((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z());
        farthest = std::max(farthest, (c - ToBt(origin)).length());
    }
    return std::min(maxDistance, farthest + 1.0f);
}

bool Usable(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The hits of a ray in the order Bullet reports them (reused from ray to ray).
std::vector<Found>& RayHits() {
    // Keeps its capacity between rays, which saves an allocation per cast. The reference always
    // leads to the same list on a thread, so a second cast overwrites what the first one found.
    thread_local std::vector<Found> hits;
    return hits;
}

// The ray through the gathered objects only, as the broadphase's ray test does it: the same
// box test on each object's broadphase box, then the same test against its shape.
void RayTestAmong(const RayNeighbourhood& near, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& collector) {
    btVector3 dir = to - from;
    dir.normalize();
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        // A zero component would divide by zero; the large value makes the slabs of that axis
        // reject a ray outside them without limiting one that runs between them.
        inverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
        // The sign selects which bound is entered first: for a ray towards -x it is 1, so
        // bounds[1], the maximum, is the near side.
        signs[i] = inverse[i] < 0.0;
    }
    // As dir has unit length, this is the length of the ray, the unit in which the box test
    // measures.
    const btScalar lambdaMax = dir.dot(to - from);
    btTransform fromTransform, toTransform;
    fromTransform.setIdentity();
    fromTransform.setOrigin(from);
    toTransform.setIdentity();
    toTransform.setOrigin(to);
    for (const btDbvtNode* leaf : near.Leaves()) {
        const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
        btScalar tmin = 1.0f;
        if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0.0f, lambdaMax)) continue;
        if (collector.m_closestHitFraction == btScalar(0.0f)) return;
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        if (!collector.needsCollision(proxy)) continue;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btCollisionWorld::rayTestSingle(fromTransform, toTransform, object, object->getCollisionShape(),
                                        object->getWorldTransform(), collector);
    }
}

// Casts the ray; false when it cannot be cast. Every hit lands in RayHits().
bool CastRay(Vector3 origin, Vector3 dir, float maxDistance, const QueryFilter& filter, float& length,
             const RayNeighbourhood* near = nullptr) {
    // Syncing comes first, so that Reach sees current bounds and Covers compares against the
    // current revision.
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    // The negated comparison also turns away a NaN distance. On this path the hit list still holds
    // an earlier ray's hits and length is not set, so callers must not read either after false.
    if (!(maxDistance > 0.0f) || dir == Vector3::zero() || !Usable(origin)) return false;
    length = Reach(origin, maxDistance);
    RayCollector collector(filter, RayHits());
    const Vector3 to = origin + dir * length;
    // A neighbourhood that is out of date or too small only costs speed: the ray then goes through
    // the whole broadphase. The test uses the end already cut by Reach, not the requested
    // distance.
    if (near && near->Covers(origin, to))
        RayTestAmong(*near, ToBt(origin), ToBt(to), collector);
    else
        world.collisionWorld()->rayTest(ToBt(origin), ToBt(to), collector);
    return true;
}

// Needs a unit dir, since the point is found by walking distance along it. For example, fraction
// 0.25 of a ray 20 long gives distance 5 and a point 5 units from the origin.
RaycastHit HitOf(const Found& f, Vector3 origin, Vector3 dir, float distance) {
    RaycastHit hit;
    hit.distance = distance;
    hit.point = origin + dir * distance;
    hit.normal = FromBt(f.normal).normalized();
    hit.collider = f.state->collider;
    return hit;
}

// Past this many hits the ordering by std::sort is no longer the order found among equals.
constexpr size_t kStableSortLimit = 16;

// Turns the hits of the last successful CastRay into results, nearest first; origin, dir and
// length must be those of that cast.
std::vector<RaycastHit> AllHits(Vector3 origin, Vector3 dir, float length) {
    const btVector3 from = ToBt(origin);
    // Points into the shared hit list, which holds only while no other ray is cast in this
    // function.
    std::vector<std::pair<const Found*, float>> kept;
    for (const Found& f : RayHits())
        if (!StartsInside(*f.state, from)) kept.push_back({&f, f.fraction * length});
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        // Equal distances fall back to join order, which makes the result repeatable for different
        // colliders at the same distance.
        return a.second != b.second ? a.second < b.second : a.first->state->serial < b.first->state->serial;
    });
    std::vector<RaycastHit> hits;
    for (const auto& [f, distance] : kept) {
        // A collider hit twice (two faces of a mesh) reports its nearest face.
        const Collider* collider = f->state->collider;
        if (std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == collider; }))
            continue;
        hits.push_back(HitOf(*f, origin, dir, distance));
    }
    return hits;
}

}  // namespace

// The revision is read after the sync, since the sync itself may raise it. The leaves are borrowed
// from the broadphase's trees, so they may be used only after Covers has confirmed that the
// revision still matches.
RayNeighbourhood::RayNeighbourhood(Vector3 lo, Vector3 hi) : lo_(lo), hi_(hi) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    revision_ = world.Revision();
    struct Gather : btDbvt::ICollide {
        std::vector<const btDbvtNode*>& out;
        explicit Gather(std::vector<const btDbvtNode*>& o) : out(o) {}
        void Process(const btDbvtNode* leaf) override { out.push_back(leaf); }
    } gather(leaves_);
    // Both sets in the order the broadphase's ray test walks them.
    auto* broadphase = static_cast<btDbvtBroadphase*>(world.collisionWorld()->getBroadphase());
    const btDbvtVolume box = btDbvtVolume::FromMM(ToBt(lo), ToBt(hi));
    for (btDbvt& set : broadphase->m_sets) set.collideTV(set.m_root, box, gather);
}

// Checking both ends is enough: a box is convex, so the whole segment lies in it, and whatever the
// segment meets overlaps the box and was gathered. Points on the border count as inside, and a NaN
// coordinate fails.
bool RayNeighbourhood::Covers(Vector3 from, Vector3 to) const {
    auto inside = [this](Vector3 p) {
        return p.x >= lo_.x && p.y >= lo_.y && p.z >= lo_.z && p.x <= hi_.x && p.y <= hi_.y && p.z <= hi_.z;
    };
    return revision_ == PhysicsWorld::Get().Revision() && inside(from) && inside(to);
}

// The global trigger setting is read once, here; changing it later doesn't affect a filter that
// already exists.
QueryFilter::QueryFilter(int mask, QueryTriggerInteraction triggers)
    : layerMask(mask),
      hitTriggers(triggers == QueryTriggerInteraction::Collide ||
                  (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers)) {}

bool QueryFilter::Accepts(const ColliderState& state) const {
    const Collider* c = state.collider;
    // Bit n of the mask stands for layer n: mask 8 lets layer 3 through and no other.
    if (!((layerMask >> c->gameObject()->layer()) & 1)) return false;
    if (c->isTrigger() && !hitTriggers) return false;
    // A collider without a body has a null body and so passes even when some body is ignored.
    return ignoreBody == nullptr || state.body != ignoreBody;
}

std::vector<RaycastHit> SceneQuery::Ray(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter) {
    const Vector3 dir = direction.normalized();
    float length = 0.0f;
    // The direction needn't have unit length, as it is normalized first. A ray that can't be cast
    // gives an empty list, the same as one that hits nothing.
    if (!CastRay(origin, dir, maxDistance, filter, length)) return {};
    return AllHits(origin, dir, length);
}

bool SceneQuery::Nearest(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                         RaycastHit& hit, const RayNeighbourhood* near) {
    const Vector3 dir = direction.normalized();
    float length = 0.0f;
    if (!CastRay(origin, dir, maxDistance, filter, length, near)) return false;
    const std::vector<Found>& found = RayHits();
    // With many hits, ties could come out differently here than in the sorted list, so the sorted
    // list itself decides and Nearest agrees with the first entry of Ray.
    if (found.size() > kStableSortLimit) {
        const std::vector<RaycastHit> hits = AllHits(origin, dir, length);
        if (hits.empty()) return false;
        hit = hits.front();
        return true;
    }
    // The first of the nearest, as the ordered list has it; the inside test only for hits that
    // would come first.
    const btVector3 from = ToBt(origin);
    const Found* best = nullptr;
    float bestDistance = 0.0f;
    for (const Found& f : found) {
        const float distance = f.fraction * length;
        // The cheap comparison runs before the inside test, which may need a full distance solve.
        // A hit that can't beat the current best is skipped without it.
        if (best && !(distance < bestDistance || (distance == bestDistance && f.state->serial < best->state->serial)))
            continue;
        // Skipped before it becomes the best, so a collider around the origin can't hide one
        // behind it: with hits at 2 (started inside) and 5, the result is 5.
        if (StartsInside(*f.state, from)) continue;
        best = &f;
        bestDistance = distance;
    }
    if (!best) return false;
    hit = HitOf(*best, origin, dir, bestDistance);
    return true;
}

bool SceneQuery::Sphere(Vector3 origin, float radius, Vector3 direction, float maxDistance, const QueryFilter& filter,
                        RaycastHit& hit) {
    // A zero, negative or NaN radius can't be swept and is treated as a plain ray.
    if (!(radius > 0.0f)) return Nearest(origin, direction, maxDistance, filter, hit);
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    const Vector3 dir = direction.normalized();
    if (!(maxDistance > 0.0f) || dir == Vector3::zero() || !Usable(origin)) return false;
    // The sweep runs past the requested range by the radius, and the check after the loop cuts it
    // back. With maxDistance 10 and radius 1 it is 11 long: fraction 0.5 gives 5.5 and is kept,
    // 0.95 gives 10.45 and is dropped.
    const float length = Reach(origin, maxDistance) + radius;
    const btVector3 from = ToBt(origin);
    btSphereShape sphere(radius);
    SweepCollector collector(filter);
    world.collisionWorld()->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), ToBt(origin + dir * length)),
                                            collector);
    const Found* best = nullptr;
    for (const Found& f : collector.found) {
        // Colliders the sphere already overlaps where it starts are not hit.
        if (f.state->shape->isConvex() ? DistanceTo(*f.state, from) < radius : f.fraction <= 1e-6f) continue;
        if (!best || f.fraction < best->fraction || (f.fraction == best->fraction && f.state->serial < best->state->serial))
            best = &f;
    }
    if (!best || best->fraction * length > maxDistance) return false;
    hit = RaycastHit();
    // This is how far the centre travels until contact, not the distance from the origin to the
    // contact point stored below. On failure hit is left as the caller passed it.
    hit.distance = best->fraction * length;
    hit.point = FromBt(best->point);
    hit.normal = FromBt(best->normal).normalized();
    hit.collider = best->state->collider;
    return true;
}

std::vector<Collider*> SceneQuery::Overlap(Vector3 position, float radius, const QueryFilter& filter, size_t limit) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    // Radius 0 is allowed and acts as a point probe, raised to a tiny sphere below; negative and
    // NaN radii give an empty result.
    if (!(radius >= 0.0f) || !Usable(position) || limit == 0) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is only lent to the contact test and isn't added to the world. It refers to the
    // sphere on the stack, which must therefore outlive it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCollector collector(filter, &probe);
    world.collisionWorld()->contactTest(&probe, collector);
    // Sorted before the limit is applied, so the cut keeps the colliders that joined first, not
    // the closest: serials 7, 2 and 5 with limit 2 give 2 and 5.
    std::sort(collector.found.begin(), collector.found.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; });
    std::vector<Collider*> out;
    for (ColliderState* state : collector.found) {
        if (out.size() == limit) break;
        out.push_back(state->collider);
    }
    return out;
}

}  // namespace engine::detail
