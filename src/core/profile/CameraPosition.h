#pragma once
// A pose of the orbit camera: world rotation, world position and orbit distance.
#include "platform/json/JsonRecord.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace ZQ::Common {

struct CameraPosition {
    engine::Quaternion Rotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 Position;
    float Distance = 0.0f;

    CameraPosition() = default;
    CameraPosition(engine::Quaternion rotation, engine::Vector3 position, float distance)
        : Rotation(rotation), Position(position), Distance(distance) {}
};
ENGINE_JSON_RECORD(CameraPosition, Rotation, Position, Distance)

}  // namespace ZQ::Common
