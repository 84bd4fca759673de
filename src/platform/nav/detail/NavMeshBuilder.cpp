/*
 * Cuts the collected triangles and boxes into a tiled Detour mesh. BuildNavMesh turns the settings
 * into cell counts, marks each triangle walkable or blocking by slope and area, and lets a few
 * threads run BuildTile over the grid. BuildTile samples one tile plus a border, fills the boxes,
 * filters, shrinks the walkable ground by the agent's radius and packs the polygons for Detour.
 * The threads share read-only input and an atomic counter, each result has its own slot, and the
 * mesh takes the tiles in after the threads are joined.
 */
#include "platform/nav/detail/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/nav/NavMesh.h"

namespace engine::detail {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Owns the intermediate stages of one tile, so that each early return in BuildTile frees what was
// built so far; the Recast free calls accept null.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* mesh = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
        rcFreePolyMeshDetail(detail);
    }
};

// Recast keeps area 0 for "not walkable"; engine area a is stored as a + 1 while building.
unsigned char RecastArea(int area) {
    if (area < 0 || area >= NavMesh::AreaCount || area == NavMesh::NotWalkableArea) return RC_NULL_AREA;
    return static_cast<unsigned char>(area + 1);
}

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

// Whether (x, z) lies inside the convex footprint (either winding).
bool Inside(const NavGeometry::Solid& s, float x, float z) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const float* a = s.corners[i];
        const float* b = s.corners[(i + 1) % 4];
        // The cross product tells which side of the edge the point is on; inside, the edges agree.
        // For the square (0,0), (1,0), (1,1), (0,1), the point (2, 0.5) gives 0.5 at the first
        // edge and -1 at the second, so it is out.
        const float cross = (b[0] - a[0]) * (z - a[1]) - (b[1] - a[1]) * (x - a[0]);
        const int side = cross > 0.0f ? 1 : (cross < 0.0f ? -1 : 0);
        // The point is on the edge's line: no vote, so points on the border count as inside.
        if (side == 0) continue;
        if (sign == 0) sign = side;
        if (side != sign) return false;
    }
    return true;
}

// Fills each solid's columns from its bottom to its top. The fill is not walkable; where its
// top meets the box's top face the face's area wins.
void FillSolids(rcContext& ctx, const NavGeometry& g, const rcConfig& cfg, rcHeightfield& hf) {
    for (const NavGeometry::Solid& s : g.solids) {
        float lo[2] = {s.corners[0][0], s.corners[0][1]}, hi[2] = {lo[0], lo[1]};
        for (const auto& c : s.corners) {
            lo[0] = std::min(lo[0], c[0]);
            lo[1] = std::min(lo[1], c[1]);
            hi[0] = std::max(hi[0], c[0]);
            hi[1] = std::max(hi[1], c[1]);
        }
        // floor instead of a bare cast, which would turn -0.5 into 0: a box just left of the field
        // must give x1 = -1 to be skipped.
        const int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - cfg.bmin[0]) / cfg.cs)));
        const int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor((hi[0] - cfg.bmin[0]) / cfg.cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((lo[1] - cfg.bmin[2]) / cfg.cs)));
        const int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor((hi[1] - cfg.bmin[2]) / cfg.cs)));
        if (x0 > x1 || z0 > z1) continue;
        const float bottom = std::max(0.0f, (s.bottom - cfg.bmin[1]) / cfg.ch);
        const float top = (s.top - cfg.bmin[1]) / cfg.ch;
        if (top < 0.0f) continue;
        // Rounded outwards to whole cells: with cells 0.1 high, a top 2.45 above the floor is 24.5
        // and fills up to 25. Capped at the highest span Recast can hold.
        const auto smin = static_cast<unsigned short>(std::min<float>(std::floor(bottom), RC_SPAN_MAX_HEIGHT));
        const auto smax = static_cast<unsigned short>(std::min<float>(std::ceil(top), RC_SPAN_MAX_HEIGHT));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const float cx = cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs;
                const float cz = cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs;
                // Merging spans keeps the larger area where their tops are within the climb, and
                // the null area is the smallest.
                if (Inside(s, cx, cz)) rcAddSpan(&ctx, hf, x, z, smin, smax, RC_NULL_AREA, cfg.walkableClimb);
            }
    }
}

// One tile's mesh data (owned by the caller, freed with dtFree), or null when it has no polygons.
unsigned char* BuildTile(rcContext& ctx, const NavGeometry& g, const std::vector<unsigned char>& areas,
                         const rcConfig& base, int tx, int ty, const float* worldMin, int& dataSize) {
    rcConfig cfg = base;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    cfg.bmin[0] = worldMin[0] + static_cast<float>(tx) * tileWorld;
    cfg.bmin[1] = worldMin[1];
    cfg.bmin[2] = worldMin[2] + static_cast<float>(ty) * tileWorld;
    cfg.bmax[0] = cfg.bmin[0] + tileWorld;
    cfg.bmax[1] = base.bmax[1];
    cfg.bmax[2] = cfg.bmin[2] + tileWorld;
    // Neighbouring ground has to be sampled too, or erosion would treat the tile's edge as the
    // edge of the world and leave gaps between tiles.
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;

    // Only the triangles over this tile.
    std::vector<int> tris;
    std::vector<unsigned char> triAreas;
    const size_t count = g.triangles.size() / 3;
    for (size_t i = 0; i < count; ++i) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.vertices[static_cast<size_t>(g.triangles[i * 3 + static_cast<size_t>(k)]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
        tris.insert(tris.end(), {g.triangles[i * 3], g.triangles[i * 3 + 1], g.triangles[i * 3 + 2]});
        triAreas.push_back(areas[i]);
    }
    // The solids are not checked against the tile, so with solids present an empty tile carries on
    // and ends at the contour count below.
    if (tris.empty() && g.solids.empty()) return nullptr;

    RecastParts p;
    p.solid = rcAllocHeightfield();
    if (!p.solid || !rcCreateHeightfield(&ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    const int nverts = static_cast<int>(g.vertices.size() / 3);
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nverts, tris.data(), triAreas.data(),
                              static_cast<int>(triAreas.size()), *p.solid, cfg.walkableClimb))
        return nullptr;
    // After the triangles and before the filters, so that the headroom tests find the boxes solid
    // inside.
    FillSolids(ctx, g, cfg, *p.solid);
    // Goes first because it can make a blocked span walkable, such as a low kerb; the next two
    // only take walkable ground away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.solid);

    p.compact = rcAllocCompactHeightfield();
    if (!p.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid, *p.compact))
        return nullptr;
    // Leaves the ground where the agent's centre may be, so later queries can treat the agent as a
    // point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.compact)) return nullptr;
    if (!rcBuildDistanceField(&ctx, *p.compact)) return nullptr;
    if (!rcBuildRegions(&ctx, *p.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

    p.contours = rcAllocContourSet();
    if (!p.contours || !rcBuildContours(&ctx, *p.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.contours))
        return nullptr;
    if (p.contours->nconts == 0) return nullptr;
    p.mesh = rcAllocPolyMesh();
    if (!p.mesh || !rcBuildPolyMesh(&ctx, *p.contours, cfg.maxVertsPerPoly, *p.mesh)) return nullptr;
    p.detail = rcAllocPolyMeshDetail();
    if (!p.detail ||
        !rcBuildPolyMeshDetail(&ctx, *p.mesh, *p.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *p.detail))
        return nullptr;
    if (p.mesh->npolys == 0) return nullptr;

    // Back to engine areas; the flags are the mask bits the area answers to.
    std::vector<unsigned short> flags(static_cast<size_t>(p.mesh->npolys));
    for (int i = 0; i < p.mesh->npolys; ++i) {
        // Undoes the shift of RecastArea: stored 1 is engine area 0.
        const int area = p.mesh->areas[i] == RC_NULL_AREA ? NavMesh::NotWalkableArea : p.mesh->areas[i] - 1;
        p.mesh->areas[i] = static_cast<unsigned char>(area);
        // Detour holds 16 flag bits per polygon; FilterFor in NavWorld cuts the agents' masks to
        // the same 16.
        flags[static_cast<size_t>(i)] = static_cast<unsigned short>(NavMesh::AreaFlags(area) & 0xffff);
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = p.mesh->verts;
    params.vertCount = p.mesh->nverts;
    params.polys = p.mesh->polys;
    params.polyAreas = p.mesh->areas;
    params.polyFlags = flags.data();
    params.polyCount = p.mesh->npolys;
    params.nvp = p.mesh->nvp;
    params.detailMeshes = p.detail->meshes;
    params.detailVerts = p.detail->verts;
    params.detailVertsCount = p.detail->nverts;
    params.detailTris = p.detail->tris;
    params.detailTriCount = p.detail->ntris;
    // Back from cells to world units, rounding included: a radius of 0.5 became 3 cells of 0.2,
    // hence 0.6.
    params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
    params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // The polygon mesh's bounds are those without the border, unlike cfg's.
    rcVcopy(params.bmin, p.mesh->bmin);
    rcVcopy(params.bmax, p.mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return nullptr;
    return data;
}

}  // namespace

NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
    if (geometry.empty()) return nullptr;

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    // Keeps the divisions below away from zero and negative sizes.
    cfg.cs = std::max(0.01f, s.voxelSize);
    cfg.ch = std::max(0.01f, s.voxelHeight);
    cfg.walkableSlopeAngle = s.agentSlope;
    // Rounding goes against the agent: height and radius up, climb down. The defaults give 20
    // cells of height, 4 of climb and 3 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = std::max(16, s.tileSize);
    // Wider than the erosion, so what erosion does at the rim stays outside the tile. By default 6
    // cells a side, making a field 268 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    const float worldMin[3] = {geometry.min.x, geometry.min.y, geometry.min.z};
    cfg.bmax[1] = geometry.max.y;

    // Walkable triangles keep their area; steep ones and "not walkable" ones only block.
    const float walkableY = std::cos(s.agentSlope * 3.14159265f / 180.0f);
    const size_t count = geometry.triangles.size() / 3;
    std::vector<unsigned char> areas(count, RC_NULL_AREA);
    for (size_t i = 0; i < count; ++i) {
        const auto vertex = [&](size_t k) {
            const float* v = &geometry.vertices[static_cast<size_t>(geometry.triangles[i * 3 + k]) * 3];
            return Vector3(v[0], v[1], v[2]);
        };
        const Vector3 normal = Vector3::Cross(vertex(1) - vertex(0), vertex(2) - vertex(0)).normalized();
        // At 45 degrees the limit is 0.707: flat ground has a normal y of 1 and passes, a 60
        // degree ramp has 0.5 and fails. Undersides point down and fail too.
        if (normal.y > walkableY) areas[i] = RecastArea(geometry.areas[i]);
    }

    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const int tilesX = std::max(1, static_cast<int>(std::ceil((geometry.max.x - geometry.min.x) / tileWorld)));
    const int tilesY = std::max(1, static_cast<int>(std::ceil((geometry.max.z - geometry.min.z) / tileWorld)));
    const int tileBits = std::min(Log2(NextPowerOfTwo(tilesX * tilesY)), 14);
    // Tile and polygon numbers share 22 bits of a 32-bit Detour reference, the rest being its
    // salt. A scene of 120 by 60 metres takes 3 by 2 default tiles of 51.2 metres, rounded up to
    // 8: 3 tile bits, 19 polygon bits.
    const int polyBits = 22 - tileBits;

    NavMeshPtr mesh(dtAllocNavMesh());
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    rcVcopy(params.orig, worldMin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (!mesh || dtStatusFailed(mesh->init(&params))) return nullptr;

    // Tiles are independent: a few threads cut them, and they join the mesh in row order.
    struct Tile {
        unsigned char* data = nullptr;
        int size = 0;
    };
    const int tileCount = tilesX * tilesY;
    std::vector<Tile> built(static_cast<size_t>(tileCount));
    std::atomic<int> nextTile{0};
    auto work = [&] {
        rcContext ctx(false);
        // Each index is handed out once, so no slot has two writers. With 3 tiles a row, index 4
        // is column 1 of row 1.
        for (int t = nextTile++; t < tileCount; t = nextTile++) {
            Tile& tile = built[static_cast<size_t>(t)];
            tile.data = BuildTile(ctx, geometry, areas, cfg, t % tilesX, t / tilesX, worldMin, tile.size);
        }
    };
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(4, tileCount));
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    int tiles = 0;
    for (Tile& tile : built) {
        if (!tile.data) continue;
        // The mesh owns the data only once addTile succeeds; a refused tile is freed here and the
        // others still join.
        if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(tile.data);
            continue;
        }
        ++tiles;
    }
    if (tiles == 0) return nullptr;
    return mesh;
}

}  // namespace engine::detail
