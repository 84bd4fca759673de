#pragma once
// A viewpoint the orbit camera glides (or jumps) to, with the limits it has there.
#include "core/profile/CameraPosition.h"
#include "platform/json/JsonRecord.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace ZQ::Common {

struct LockedCameraPosition {
    CameraPosition CameraPoint;
    float FOV = 0.0f;
    bool CanMove = false;
    bool ZoomEnabled = false;
    bool UseLerp = false;
    engine::Vector3 ScreenOffset;
    engine::Vector2 DistanceLimits;   // x minimum, y maximum
    engine::Vector2 XRotationLimits;  // degrees
    engine::Vector2 YRotationLimits;
    bool LimitX = false;
    bool LimitY = false;
};
ENGINE_JSON_RECORD(LockedCameraPosition, CameraPoint, FOV, CanMove, ZoomEnabled, UseLerp, ScreenOffset, DistanceLimits,
                   XRotationLimits, YRotationLimits, LimitX, LimitY)

}  // namespace ZQ::Common
