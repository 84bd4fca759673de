/*
 * Offers ray, sphere and overlap queries and the settings for what collides with what. The Ray
 * overloads unpack origin and direction for the vector overloads, which bundle the layer mask and
 * trigger choice into a QueryFilter and hand the work to SceneQuery. Collision exceptions live in
 * the shared CollisionFilter, by layer or by collider pair; a pair can be set only while both
 * colliders are in the physics world.
 */
#include "platform/physics/Physics.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/CollisionFilter.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "platform/physics/detail/SceneQuery.h"

namespace engine {

using detail::QueryFilter;
using detail::SceneQuery;

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
// The body is looked up when asked, not stored with the hit, so the answer can turn null once the
// collider leaves the world. The hit holds a plain pointer, so it must not be used after the
// collider is destroyed.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
    // The nearest-hit search needs somewhere to write, so the yes-or-no form fills a local hit and
    // drops it.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, queryTriggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
    return SceneQuery::Nearest(origin, direction, maxDistance, QueryFilter(layerMask, queryTriggers), hitInfo);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction queryTriggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, queryTriggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
    return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction queryTriggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction queryTriggers) {
    // Unlike Raycast, this collects hits instead of keeping the nearest; no hit gives an empty
    // vector.
    return SceneQuery::Ray(origin, direction, maxDistance, QueryFilter(layerMask, queryTriggers));
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                         int layerMask, QueryTriggerInteraction queryTriggers) {
    return SceneQuery::Sphere(origin, radius, direction, maxDistance, QueryFilter(layerMask, queryTriggers), hitInfo);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction queryTriggers) {
    return SphereCast(ray.origin, radius, ray.direction, hitInfo, maxDistance, layerMask, queryTriggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction queryTriggers) {
    RaycastHit hit;
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction queryTriggers) {
    // SIZE_MAX as the limit means the result is not cut short.
    return SceneQuery::Overlap(position, radius, QueryFilter(layerMask, queryTriggers), SIZE_MAX);
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction queryTriggers) {
    // The buffer's size is passed as the limit, so the copy below stays inside the span. With room
    // for 4 and 6 colliders touching, 4 are returned.
    std::vector<Collider*> found =
        SceneQuery::Overlap(position, radius, QueryFilter(layerMask, queryTriggers), results.size());
    // Slots past the returned count keep their old contents, so callers must read only that many.
    for (size_t i = 0; i < found.size(); ++i) results[i] = found[i];
    return static_cast<int>(found.size());
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction queryTriggers) {
    // One collider is enough to answer, hence the limit of 1.
    return !SceneQuery::Overlap(position, radius, QueryFilter(layerMask, queryTriggers), 1).empty();
}

namespace {
bool ValidLayers(int layer1, int layer2) {
    // Layers 0 to 31 match the 32 bits of a layer mask. Both callers below check here first, so a
    // bad number is logged and never reaches the filter.
    if (layer1 >= 0 && layer1 <= 31 && layer2 >= 0 && layer2 <= 31) return true;
    Debug::LogError("Layer numbers must be between 0 and 31 (got " + std::to_string(layer1) + " and " +
                    std::to_string(layer2) + ")");
    return false;
}
}  // namespace

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (ValidLayers(layer1, layer2)) detail::CollisionFilter::Get().SetLayersIgnored(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A bad layer number logs an error and reads as not ignored.
    return ValidLayers(layer1, layer2) && detail::CollisionFilter::Get().LayersIgnored(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
    detail::PhysicsWorld& world = detail::PhysicsWorld::Get();
    // A null collider is never passed to StateOf; it ends up as a null state, the same as a
    // collider outside the world, and one check handles both.
    const detail::ColliderState* a = collider1 ? world.StateOf(collider1) : nullptr;
    const detail::ColliderState* b = collider2 ? world.StateOf(collider2) : nullptr;
    if (!a || !b) {
        Debug::LogError("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision");
        return;
    }
    // The pair is recorded against the colliders' world states, not the colliders themselves. A
    // collider that leaves the world and returns must have its exceptions set again.
    detail::CollisionFilter::Get().SetPairIgnored(*a, *b, ignore);
}

bool Physics::GetIgnoreCollision(Collider* collider1, Collider* collider2) {
    detail::PhysicsWorld& world = detail::PhysicsWorld::Get();
    const detail::ColliderState* a = collider1 ? world.StateOf(collider1) : nullptr;
    const detail::ColliderState* b = collider2 ? world.StateOf(collider2) : nullptr;
    // Unlike the setter, this logs nothing: a null or inactive collider simply reads as not
    // ignored.
    return a && b && detail::CollisionFilter::Get().PairIgnored(*a, *b);
}

void Physics::ResetForTests() {
    // These values repeat the initialisers in the class, so a changed default must be changed in
    // both places.
    gravity = Vector3(0.0f, -9.81f, 0.0f);
    queriesHitTriggers = true;
    detail::CollisionFilter::Get().Reset();
}

namespace {
// Initialising this constant is what registers the reset with StaticState; its value is not read,
// hence maybe_unused.
[[maybe_unused]] const bool kReset = StaticState::OnReset(&Physics::ResetForTests);
}  // namespace

}  // namespace engine
