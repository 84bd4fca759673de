#pragma once
// Cuts a tiled Detour navigation mesh out of the walkable geometry with Recast. Tiles are built
// one after another in row order, so the same geometry always gives the same mesh.
#include <memory>

#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/detail/NavGeometry.h"

class dtNavMesh;

namespace engine::detail {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Null when nothing walkable was found.
NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

}  // namespace engine::detail
