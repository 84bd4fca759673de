#pragma once
// Two-bone inverse kinematics (arm or leg): turns the upper and lower bones so that the end
// bone reaches the target, bending in the plane the limb already bends in.
#include "platform/math/Vector3.h"

namespace engine {

class Transform;

class TwoBoneIK {
public:
    // weight 0 leaves the limb, 1 reaches the target (or as far towards it as the limb allows).
    // Without an upper or lower bone the end bone alone is moved.
    static void Solve(Transform* upper, Transform* lower, Transform* end, Vector3 target, float weight);
};

}  // namespace engine
