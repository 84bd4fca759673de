/*
 * Converts colours to hex text and back, working one channel at a time when writing and checking
 * the whole text before decoding when reading.
 */
#include "core/profile/ColorUtils.h"

#include <algorithm>

namespace ZQ::CarCustomization {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint8_t ChannelByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    // The upper clamp comes before the cast, since converting a float too large for the byte is
    // undefined. 0.5 gives 127.5, cut to 127, which ToHex writes as "7F".
    return static_cast<std::uint8_t>(std::min(channel, 1.0f) * 255.0f);
}

}  // namespace

std::string ColorUtils::ToHex(engine::Color color) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    for (float channel : {color.r, color.g, color.b, color.a}) {
        std::uint8_t byte = ChannelByte(channel);
        hex += Digits[byte >> 4];
        hex += Digits[byte & 15];
    }
    return hex;
}

bool ColorUtils::HexToColor(std::string_view hex, engine::Color32& color) {
    color = engine::Color32(0, 0, 0, 0);
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 7 && n != 8) return false;
    // Checked up front, so the lambdas below never meet HexDigit's -1.
    if (!std::all_of(hex.begin(), hex.end(), [](char c) { return HexDigit(c) >= 0; })) return false;

    auto pair = [hex](std::size_t i) { return static_cast<std::uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])); };
    // Times 17 repeats the digit: 8 becomes 136, the same as "88".
    auto doubled = [hex](std::size_t i) { return static_cast<std::uint8_t>(HexDigit(hex[i]) * 17); };
    if (n == 8) {
        color = engine::Color32(pair(0), pair(2), pair(4), pair(6));
    } else if (n == 6) {
        color = engine::Color32(pair(0), pair(2), pair(4), 255);
    } else {
        // Seven digits also land here: the first three are doubled, the rest ignored, and alpha is
        // 255.
        color = engine::Color32(doubled(0), doubled(1), doubled(2), n == 4 ? doubled(3) : 255);
    }
    return true;
}

}  // namespace ZQ::CarCustomization
