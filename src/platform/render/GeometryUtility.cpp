#include "platform/render/GeometryUtility.h"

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
    const float n = camera->nearClipPlane, f = camera->farClipPlane;
    auto at = [camera](float x, float y, float z) { return camera->ViewportToWorldPoint({x, y, z}); };
    const Vector3 nbl = at(0, 0, n), ntl = at(0, 1, n), nbr = at(1, 0, n), ntr = at(1, 1, n);
    const Vector3 fbl = at(0, 0, f), ftl = at(0, 1, f), fbr = at(1, 0, f), ftr = at(1, 1, f);
    const Vector3 inside = at(0.5f, 0.5f, (n + f) * 0.5f);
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
