#pragma once
// NavMeshPath: a route over the navigation mesh as its corners, start and end included.
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the target (or the mesh point nearest it)
    PathPartial,   // ends where the mesh stops leading towards the target
    PathInvalid,   // no start or no target on the mesh
};

class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace engine
