#pragma once
// WaypointContainer: one stretch of traffic lane. Its child transforms, in child order, are the
// nodes a car drives through; followers are the stretches a car may take on from its end.
// When the scene starts each container links the containers that begin within linkDistance of
// its end and do not turn back the way it came (no U-turns); a non-empty followersOverride,
// set in the editor, replaces what the link finds.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class WaypointContainer : public MonoBehaviour {
public:
    float linkDistance = 8.0f;
    std::vector<Ref<WaypointContainer>> followersOverride;
    std::vector<Ref<WaypointContainer>> followers;

    void Start() override;

    // The nodes, in child order.
    std::vector<Transform*> Nodes() const;
    // Fills followers from the other containers of the loaded scenes.
    void LinkFollowers();

private:
    // The direction a car drives at the start or at the end of the stretch.
    bool Direction(bool atEnd, Vector3& direction) const;
};

}  // namespace engine
