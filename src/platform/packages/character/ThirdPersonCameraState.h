#pragma once
// A named state of the third-person camera (content of the character template, changeable at run
// time), and the look points a state offers: fixed viewpoints around the target.
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine::character {

struct LookPoint {
    std::string pointName;
    Vector3 positionPoint;  // in the target's space
    Vector3 eulerAngle;     // relative to the target's rotation
    bool freeRotation = false;  // keep turning with the input instead of the point's angle
};

struct ThirdPersonCameraState {
    std::string Name;
    float right = 0.35f;            // shoulder offset
    float defaultDistance = 2.5f;
    float minDistance = 1.0f;
    float maxDistance = 4.0f;
    float height = 1.6f;            // of the pivot above the target
    float smoothFollow = 10.0f;     // how fast the pivot follows the target
    float xMouseSensitivity = 3.0f;
    float yMouseSensitivity = 3.0f;
    float yMinLimit = -40.0f;
    float yMaxLimit = 80.0f;
    float xMinLimit = -360.0f;
    float xMaxLimit = 360.0f;
    float fov = 60.0f;
    std::vector<LookPoint> lookPoints;
};

}  // namespace engine::character
