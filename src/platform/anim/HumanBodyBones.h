#pragma once
// The bones of a humanoid rig, found in a character's tree by their names, and the IK goals.
#include <string_view>

namespace engine {

enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    LastBone,
};

// The object name a bone carries in a character template ("RightHand", "Head", ...).
std::string_view HumanBodyBoneName(HumanBodyBones bone);

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// The bones an IK goal moves: from the shoulder or hip down to the hand or foot.
struct LimbBones {
    HumanBodyBones upper, lower, end;
};
LimbBones LimbOf(AvatarIKGoal goal);

}  // namespace engine
