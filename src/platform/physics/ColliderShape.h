#pragma once
// A collider's shape in engine terms, at its world scale around the collider's own origin. Only
// the physics world turns it into a shape of the physics library.
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, ConvexHull, TriangleMesh };

    Kind kind = Kind::None;
    Vector3 halfExtents;           // Box
    float radius = 0.0f;           // Sphere, Capsule
    float height = 0.0f;           // Capsule: end to end, caps included
    int axis = 1;                  // Capsule: 0 x, 1 y, 2 z
    std::vector<Vector3> points;   // ConvexHull: the hull's points; TriangleMesh: the corners
    std::vector<int> triangles;    // TriangleMesh: three indices into points per triangle
};

}  // namespace engine
