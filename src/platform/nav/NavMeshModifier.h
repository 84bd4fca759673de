#pragma once
// NavMeshModifier: gives the colliders of its object and its children an area of the navigation
// mesh (roads, sidewalks, crossings, ...) or leaves them out of the build. Colliders without
// one are walkable ground of the default area.
#include "platform/core/Component.h"

namespace engine {

class NavMeshModifier : public Behaviour {
public:
    int area = 0;
    bool ignoreFromBuild = false;
};

}  // namespace engine
