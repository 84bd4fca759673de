#pragma once
// What a standing crowd's figure may do when a spawner places it: turn to the point the crowd
// looks at. Components of a figure that implement it are told; a figure without one is turned
// by the spawner itself.
#include "platform/math/Vector3.h"

namespace engine {

class IStandingCrowdMember {
public:
    virtual ~IStandingCrowdMember() = default;
    virtual void SetTarget(Vector3 point) = 0;
};

}  // namespace engine
