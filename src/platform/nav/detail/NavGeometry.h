#pragma once
// The walkable geometry of the loaded scenes as one triangle soup with an area per triangle,
// taken from the solid static colliders in a fixed order (the order they were created in).
#include <vector>

#include "platform/math/Vector3.h"

namespace engine::detail {

struct NavGeometry {
    // An upright box: its footprint (four corners in x and z, in order round it) is solid from
    // bottom to top. Surfaces alone would leave the inside of a building hollow and walkable.
    struct Solid {
        float corners[4][2];
        float bottom, top;
    };

    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three per triangle
    std::vector<int> areas;       // engine area per triangle; NotWalkable ones only block
    std::vector<Solid> solids;
    Vector3 min, max;

    bool empty() const { return triangles.empty(); }
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area);

    // Every enabled, solid collider without a body on layerMask; the nearest NavMeshModifier
    // on the collider's object or above it sets the area (defaultArea without one).
    static NavGeometry Collect(int layerMask, int defaultArea);
};

}  // namespace engine::detail
