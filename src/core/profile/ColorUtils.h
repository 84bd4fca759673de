#pragma once
// Colour texts of the car look record: 8 upper-case hex digits RRGGBBAA when written; 3, 4,
// 6, 7 or 8 digits of either case, with an optional "#", when read.
#include <string>
#include <string_view>

#include "platform/math/Color.h"

namespace ZQ::CarCustomization {

class ColorUtils {
public:
    // Each channel clamped to 0..1, times 255, truncated.
    static std::string ToHex(engine::Color color);
    // False, with color (0, 0, 0, 0), when the text is not a colour.
    static bool HexToColor(std::string_view hex, engine::Color32& color);
};

}  // namespace ZQ::CarCustomization
