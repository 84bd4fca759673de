/*
 * Answers navigation mesh queries by passing them to the shared NavWorld, which holds the Detour
 * mesh. Point and path queries first look up the polygon nearest the given position and report
 * failure when there is none. The triangulation reads the mesh tiles directly and copies them out,
 * so its result stays valid after the mesh is unloaded.
 */
#include "platform/nav/NavMesh.h"

#include <array>

#include "platform/nav/detail/NavWorld.h"

namespace engine {

using detail::NavWorld;

namespace {
// The position is the area index that GetAreaFromName returns, so the order must match the area
// constants of NavMesh.
constexpr std::array<std::string_view, 6> kAreaNames = {"Walkable", "Not Walkable", "Jump",
                                                         "Road",     "Sidewalk",     "Crossing"};
}

int NavMesh::GetAreaFromName(std::string_view name) {
    for (size_t i = 0; i < kAreaNames.size(); ++i)
        if (kAreaNames[i] == name) return static_cast<int>(i);
    // Areas 6 to 15 have no name and can't be found this way.
    return -1;
}

int NavMesh::AreaFlags(int area) {
    if (area < 0 || area >= AreaCount) return 0;
    // Gives 32 | 8 = 40, so a mask with either bit matches a crossing.
    if (area == CrossingArea) return (1 << CrossingArea) | (1 << RoadArea);
    return 1 << area;
}

bool NavMesh::HasData() { return NavWorld::Get().mesh() != nullptr; }

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    // Cleared first, so a failed search leaves no result from an earlier call.
    hit = NavMeshHit{};
    NavWorld& world = NavWorld::Get();
    Vector3 onMesh;
    const dtPolyRef ref = world.Nearest(sourcePosition, Vector3::one() * maxDistance, areaMask, onMesh);
    if (!ref) return false;
    const float distance = Vector3::Distance(sourcePosition, onMesh);
    // The reach given to Nearest is per axis, while maxDistance is a straight-line limit, so the
    // point found is measured again.
    if (distance > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    world.mesh()->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = onMesh;
    hit.distance = distance;
    // Holds the polygon's own area bit only: a crossing reports 32, not the 40 of AreaFlags.
    hit.mask = 1 << poly->getArea();
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
    NavWorld& world = NavWorld::Get();
    Vector3 start;
    const dtPolyRef startRef =
        world.Nearest(sourcePosition, Vector3::one() * NavWorld::kAgentReach, areaMask, start);
    if (!startRef) {
        // Keeps a reused path from showing the corners of an earlier result.
        path.ClearCorners();
        return false;
    }
    return world.CalculatePath(startRef, start, targetPosition, areaMask, path);
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    NavMeshTriangulation out;
    const dtNavMesh* mesh = NavWorld::Get().mesh();
    if (!mesh) return out;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // Unused tile slots have no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between two points and have no surface to
            // triangulate.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& pd = tile->detailMeshes[p];
            for (int k = 0; k < pd.triCount; ++k) {
                // Each detail triangle takes four bytes: three vertex indices and one of edge
                // flags.
                const unsigned char* t = &tile->detailTris[(pd.triBase + static_cast<unsigned>(k)) * 4];
                for (int m = 0; m < 3; ++m) {
                    // Indices below vertCount name the polygon's own vertices, and higher ones the
                    // extra detail vertices. With vertCount 4 and vertBase 10, index 5 reads
                    // detail vertex 11.
                    const float* v = t[m] < poly.vertCount
                                         ? &tile->verts[poly.verts[t[m]] * 3]
                                         : &tile->detailVerts[(pd.vertBase + t[m] - poly.vertCount) * 3];
                    // Taken before the push, so the size is the new vertex's index. Vertices are
                    // not shared between triangles.
                    out.indices.push_back(static_cast<int>(out.vertices.size()));
                    out.vertices.push_back({v[0], v[1], v[2]});
                }
                out.areas.push_back(poly.getArea());
            }
        }
    }
    return out;
}

void NavMesh::RemoveAllNavMeshData() { NavWorld::Get().SetMesh(nullptr); }

}  // namespace engine
