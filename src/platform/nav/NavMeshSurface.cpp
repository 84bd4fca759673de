#include "platform/nav/NavMeshSurface.h"

#include "platform/nav/detail/NavGeometry.h"
#include "platform/nav/detail/NavMeshBuilder.h"
#include "platform/nav/detail/NavWorld.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh() {
    detail::NavMeshPtr mesh = detail::BuildNavMesh(detail::NavGeometry::Collect(collectLayers, defaultArea), settings);
    built_ = mesh != nullptr;
    detail::NavWorld::Get().SetMesh(std::move(mesh));
    return built_;
}

void NavMeshSurface::RemoveData() {
    if (!built_) return;
    built_ = false;
    detail::NavWorld::Get().SetMesh(nullptr);
}

void NavMeshSurface::EngineEnable() { BuildNavMesh(); }

void NavMeshSurface::EngineDisable() { RemoveData(); }

}  // namespace engine
