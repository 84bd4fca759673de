#include "platform/render/GeometryUtility.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {

// The plane through three points, turned so that inside lies on its positive side.
Plane Facing(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
    Plane plane(a, b, c);
    if (plane.GetDistanceToPoint(inside) < 0.0f) plane = Plane(plane.normal * -1.0f, -plane.distance);
    return plane;
}

}  // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera* camera) {
    // The view's corners in camera space at the near and far planes, then into the world.
    const Transform* t = camera->transform();
    const Vector3 eye = t->position();
    const Quaternion rotation = t->rotation();
    const float n = camera->nearClipPlane, f = camera->farClipPlane, aspect = camera->aspect();
    const float slope = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    auto at = [&](float sx, float sy, float z) {
        const float halfHeight = camera->orthographic ? camera->orthographicSize : z * slope;
        return eye + rotation * Vector3(sx * halfHeight * aspect, sy * halfHeight, z);
    };
    const Vector3 nbl = at(-1, -1, n), ntl = at(-1, 1, n), nbr = at(1, -1, n), ntr = at(1, 1, n);
    const Vector3 fbl = at(-1, -1, f), ftl = at(-1, 1, f), fbr = at(1, -1, f), ftr = at(1, 1, f);
    const Vector3 inside = at(0, 0, (n + f) * 0.5f);
    return {Facing(nbl, fbl, ftl, inside), Facing(nbr, fbr, ftr, inside), Facing(nbl, fbl, fbr, inside),
            Facing(ntl, ftl, ftr, inside), Facing(nbl, nbr, ntr, inside), Facing(fbl, fbr, ftr, inside)};
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    const Vector3 c = bounds.center, e = bounds.extents;
    for (const Plane& plane : planes) {
        // The corner furthest along the normal decides whether the box is wholly outside.
        const Vector3 corner(c.x + (plane.normal.x >= 0.0f ? e.x : -e.x), c.y + (plane.normal.y >= 0.0f ? e.y : -e.y),
                             c.z + (plane.normal.z >= 0.0f ? e.z : -e.z));
        if (plane.GetDistanceToPoint(corner) < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
