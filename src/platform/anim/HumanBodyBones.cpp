/*
 * Turns bones into object names by table index, and IK goals into three-bone chains.
 */
#include "platform/anim/HumanBodyBones.h"

namespace engine {

std::string_view HumanBodyBoneName(HumanBodyBones bone) {
    // Must keep the enum's order, since the value is the index: Head is 5, so names[5] is "Head".
    static constexpr std::string_view names[] = {
        "Hips",          "Spine",        "Chest",         "UpperChest",    "Neck",         "Head",
        "LeftShoulder",  "LeftUpperArm", "LeftLowerArm",  "LeftHand",      "RightShoulder", "RightUpperArm",
        "RightLowerArm", "RightHand",    "LeftUpperLeg",  "LeftLowerLeg",  "LeftFoot",     "RightUpperLeg",
        "RightLowerLeg", "RightFoot",
    };
    const int i = static_cast<int>(bone);
    // LastBone (20) and values outside the range give an empty view.
    return i >= 0 && i < static_cast<int>(HumanBodyBones::LastBone) ? names[i] : std::string_view();
}

LimbBones LimbOf(AvatarIKGoal goal) {
    using B = HumanBodyBones;
    switch (goal) {
        case AvatarIKGoal::LeftFoot: return {B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot};
        case AvatarIKGoal::RightFoot: return {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot};
        case AvatarIKGoal::LeftHand: return {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand};
        // Leaves for the final return, which also serves values outside the enum.
        case AvatarIKGoal::RightHand: break;
    }
    return {B::RightUpperArm, B::RightLowerArm, B::RightHand};
}

}  // namespace engine
