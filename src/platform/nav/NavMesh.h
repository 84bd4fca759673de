#pragma once
// NavMesh: the scene's navigation mesh and its queries. The mesh is built by a NavMeshSurface
// from the walkable colliders; each polygon has one area, and an area mask (one bit per area)
// says which areas an agent or a query may use.
//
// Areas: 0 "Walkable", 1 "Not Walkable" (left out of the mesh), 2 "Jump", 3 "Road",
// 4 "Sidewalk", 5 "Crossing". A crossing is both: it answers to the crossing bit and to the
// road bit, so cars limited to roads drive over it and people limited to sidewalks and
// crossings walk over it. Up to 16 areas are used; higher mask bits are ignored.
#include <string_view>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshPath.h"

namespace engine {

struct NavMeshHit {
    Vector3 position;
    float distance = 0.0f;
    int mask = 0;  // the bit of the area found
    bool hit = false;
};

struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
    std::vector<int> areas;    // one per triangle
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;
    static constexpr int NotWalkableArea = 1;
    static constexpr int JumpArea = 2;
    static constexpr int RoadArea = 3;
    static constexpr int SidewalkArea = 4;
    static constexpr int CrossingArea = 5;
    static constexpr int AreaCount = 16;

    // The area's index by name, -1 for an unknown name.
    static int GetAreaFromName(std::string_view name);
    // The mask bits a polygon of this area answers to.
    static int AreaFlags(int area);

    // Whether a mesh is loaded.
    static bool HasData();
    // The nearest mesh point within maxDistance of sourcePosition on the given areas.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    // A path between the mesh points nearest source and target, over the given areas.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path);
    // The mesh's polygons as triangles, in tile and polygon order.
    static NavMeshTriangulation CalculateTriangulation();
    // Unloads the mesh; agents are off the mesh until one is built again.
    static void RemoveAllNavMeshData();
};

}  // namespace engine
