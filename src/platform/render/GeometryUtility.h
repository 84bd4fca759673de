#pragma once
// Tests of boxes against a camera's view.
#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Plane.h"

namespace engine {

class Camera;

class GeometryUtility {
public:
    // Left, right, bottom, top, near and far planes, normals pointing into the view.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera* camera);
    // True when the box lies at least partly on the inner side of every plane.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace engine
