#pragma once
// One decal layer of a car's look: image, projector pose and tint, and the pose of the decal
// editor's camera when the layer was last edited.
#include <string>

#include "core/profile/CameraPosition.h"
#include "platform/json/JsonRecord.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace ZQ::CarCustomization {

class DecalInfo {
public:
    int Index = 0;
    engine::Vector3 ScreenOffset;
    engine::Vector3 Position;
    engine::Quaternion Rotation{0.0f, 0.0f, 0.0f, 0.0f};
    float ExtraRotation = 0.0f;  // degrees about the up axis of Rotation's frame
    engine::Vector3 Scale{1.0f, 3.0f, 1.0f};
    std::string HexColor;
    ZQ::Common::CameraPosition CameraPosition;

    // Rotation followed by the extra turn about (0, 1, 0).
    engine::Quaternion TotalRotation() const;
    // The tint; white when HexColor is not a colour.
    engine::Color Color() const;
    void set_Color(engine::Color value);
};
ENGINE_JSON_RECORD(DecalInfo, Index, ScreenOffset, Position, Rotation, ExtraRotation, Scale, HexColor, CameraPosition)

}  // namespace ZQ::CarCustomization
