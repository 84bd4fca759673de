/*
 * Pulls a limb of three bones toward a target by a weight. The weight is read at each position or
 * rotation call, so it has to be set before them.
 */
#include "platform/packages/character/IKSolver.h"

#include "platform/anim/Animator.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/math/Mathf.h"

namespace engine::character {

// Without an animator the bones stay null, and the position and rotation calls then do nothing.
IKSolver::IKSolver(Animator* animator, AvatarIKGoal goal) {
    if (!animator) return;
    const LimbBones bones = LimbOf(goal);
    root = animator->GetBoneTransform(bones.upper);
    middle = animator->GetBoneTransform(bones.lower);
    end = animator->GetBoneTransform(bones.end);
}

void IKSolver::SetIKWeight(float weight) { ikWeight = Mathf::Clamp01(weight); }

void IKSolver::SetIKPosition(Vector3 position) {
    if (isValid()) TwoBoneIK::Solve(root.get(), middle.get(), end.get(), position, ikWeight);
}

void IKSolver::SetIKRotation(Quaternion rotation) {
    if (Transform* t = end.get(); t && ikWeight > 0.0f) t->set_rotation(Quaternion::Slerp(t->rotation(), rotation, ikWeight));
}

}  // namespace engine::character
