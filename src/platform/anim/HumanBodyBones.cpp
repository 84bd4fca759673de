#include "platform/anim/HumanBodyBones.h"

namespace engine {

std::string_view HumanBodyBoneName(HumanBodyBones bone) {
    static constexpr std::string_view names[] = {
        "Hips",          "Spine",        "Chest",         "UpperChest",    "Neck",         "Head",
        "LeftShoulder",  "LeftUpperArm", "LeftLowerArm",  "LeftHand",      "RightShoulder", "RightUpperArm",
        "RightLowerArm", "RightHand",    "LeftUpperLeg",  "LeftLowerLeg",  "LeftFoot",     "RightUpperLeg",
        "RightLowerLeg", "RightFoot",
    };
    const int i = static_cast<int>(bone);
    return i >= 0 && i < static_cast<int>(HumanBodyBones::LastBone) ? names[i] : std::string_view();
}

}  // namespace engine
