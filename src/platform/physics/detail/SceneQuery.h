#pragma once
// The queries behind Physics: rays, sphere sweeps and sphere overlaps over the world's colliders.
#include <vector>

#include "platform/physics/Physics.h"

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

class SceneQuery {
public:
    // Every hit of the ray within maxDistance, nearest first; colliders it starts inside are left out.
    static std::vector<RaycastHit> Ray(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter);
    static bool Nearest(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                        RaycastHit& hit);
    static bool Sphere(Vector3 origin, float radius, Vector3 direction, float maxDistance, const QueryFilter& filter,
                       RaycastHit& hit);
    // Colliders touching the sphere in join order, at most limit of them.
    static std::vector<Collider*> Overlap(Vector3 position, float radius, const QueryFilter& filter, size_t limit);
};

}  // namespace engine::detail
