#pragma once
// A two-bone solver for one hand or foot of an animator's rig, used after the animation pass
// (the shooter's left hand on the weapon).
#include "platform/anim/HumanBodyBones.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace engine {
class Animator;
}

namespace engine::character {

class IKSolver {
public:
    IKSolver(Animator* animator, AvatarIKGoal goal);

    float ikWeight = 0.0f;
    Ref<Transform> root, middle, end;

    bool isValid() const { return root.get() && middle.get() && end.get(); }
    void SetIKWeight(float weight);
    // Turns the limb so the end reaches the position, by the weight.
    void SetIKPosition(Vector3 position);
    void SetIKRotation(Quaternion rotation);
};

}  // namespace engine::character
