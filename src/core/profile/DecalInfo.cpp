/*
 * Combines the two stored rotations and converts the tint between hex text and a colour.
 */
#include "core/profile/DecalInfo.h"

#include "core/profile/ColorUtils.h"

namespace ZQ::CarCustomization {

engine::Quaternion DecalInfo::TotalRotation() const {
    return Rotation * engine::Quaternion::AngleAxis(ExtraRotation, engine::Vector3::up());
}

engine::Color DecalInfo::Color() const {
    engine::Color32 color;
    if (!ColorUtils::HexToColor(HexColor, color)) return engine::Color::white();
    return color;
}

// Channels are cut to whole bytes, so 0.5 reads back as 127/255.
void DecalInfo::set_Color(engine::Color value) { HexColor = ColorUtils::ToHex(value); }

}  // namespace ZQ::CarCustomization
