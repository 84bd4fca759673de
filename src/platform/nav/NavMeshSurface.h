#pragma once
// NavMeshSurface: builds the navigation mesh of the loaded scenes when it is enabled (so when
// its scene loads) from every enabled, solid, static collider on collectLayers; again on
// BuildNavMesh. The same scene always gives the same mesh. One mesh is loaded at a time: the
// last one built. Disabling the surface unloads its mesh if it is still the loaded one.
#include "platform/core/Component.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/physics/Physics.h"

namespace engine {

class NavMeshSurface : public Behaviour {
public:
    NavMeshBuildSettings settings;
    int collectLayers = Physics::AllLayers;
    int defaultArea = 0;

    // Builds (or rebuilds) the mesh; false when the scene has no walkable ground.
    bool BuildNavMesh();
    void RemoveData();

protected:
    void EngineEnable() override;
    void EngineDisable() override;
};

}  // namespace engine
