/*
 * Ties the mesh's lifetime to the component: enabling builds and loads it, disabling unloads it if
 * it is still the owner's.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/nav/detail/NavGeometry.h"
#include "platform/nav/detail/NavMeshBuilder.h"
#include "platform/nav/detail/NavWorld.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh() {
    detail::NavMeshPtr mesh = detail::BuildNavMesh(detail::NavGeometry::Collect(collectLayers, defaultArea), settings);
    const bool built = mesh != nullptr;
    // Runs on failure too: a null mesh unloads whatever was loaded before, another surface's
    // included, and leaves no owner.
    detail::NavWorld::Get().SetMesh(std::move(mesh), this);
    return built;
}

void NavMeshSurface::RemoveData() {
    // Only the mesh this surface loaded: another surface's later mesh stays.
    if (detail::NavWorld::Get().owner() == this) detail::NavWorld::Get().SetMesh(nullptr);
}

void NavMeshSurface::EngineEnable() { BuildNavMesh(); }

void NavMeshSurface::EngineDisable() { RemoveData(); }

}  // namespace engine
