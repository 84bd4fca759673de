#pragma once
// The queries behind Physics: rays, sphere sweeps and sphere overlaps over the world's colliders.
#include <cstdint>
#include <vector>

#include "platform/physics/Physics.h"

struct btDbvtNode;

namespace engine::detail {

struct BodyState;
struct ColliderState;

struct QueryFilter {
    int layerMask = Physics::DefaultRaycastLayers;
    bool hitTriggers = true;
    const BodyState* ignoreBody = nullptr;  // a body's own colliders (wheels cast past them)

    QueryFilter(int mask, QueryTriggerInteraction triggers);
    QueryFilter(int mask, bool triggers, const BodyState* ignore)
        : layerMask(mask), hitTriggers(triggers), ignoreBody(ignore) {}
    bool Accepts(const ColliderState& state) const;
};

// The world's objects around a few short rays cast together (the wheels of one body), gathered
// from the broadphase once. A ray within the gathered box then tests just these, in the order
// the broadphase visits them, and finds what a ray through the whole world would find.
class RayNeighbourhood {
public:
    // Gathers the objects whose broadphase boxes meet the box from lo to hi (the world synced).
    RayNeighbourhood(Vector3 lo, Vector3 hi);
    // Whether the segment lies in the gathered box of the world as it still is (synced).
    bool Covers(Vector3 from, Vector3 to) const;
    const std::vector<const btDbvtNode*>& Leaves() const { return leaves_; }

private:
    Vector3 lo_, hi_;
    std::uint64_t revision_;  // the world's revision the objects were gathered at
    std::vector<const btDbvtNode*> leaves_;
};

class SceneQuery {
public:
    // Every hit of the ray within maxDistance, nearest first; colliders it starts inside are left out.
    static std::vector<RaycastHit> Ray(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter);
    static bool Nearest(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                        RaycastHit& hit, const RayNeighbourhood* near = nullptr);
    static bool Sphere(Vector3 origin, float radius, Vector3 direction, float maxDistance, const QueryFilter& filter,
                       RaycastHit& hit);
    // Colliders touching the sphere in join order, at most limit of them.
    static std::vector<Collider*> Overlap(Vector3 position, float radius, const QueryFilter& filter, size_t limit);
};

}  // namespace engine::detail
