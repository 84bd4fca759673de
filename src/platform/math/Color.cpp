/*
 * Converts colours between floats, bytes, HSV and HTML-style text. Text output goes through
 * Color32, whose constructor clamps and rounds each channel, and then through ToHex. Parsing runs
 * the other way: text starting with '#' goes to ParseHex and anything else to the name table, both
 * giving an optional Color32 that TryParseHtmlString turns into a Color or a failure. The HSV pair
 * works on floats alone and can carry values above 1.
 */
#include "platform/math/Color.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Clamping comes first because a value beyond 255 would not fit the byte. 0.5 gives 127.5, which
// rounds to 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

// Two upper-case hex digits per channel.
std::string ToHex(Color32 bytes, bool withAlpha) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const uint8_t channels[] = {bytes.r, bytes.g, bytes.b, bytes.a};
    std::string out;
    for (size_t i = 0; i < (withAlpha ? 4u : 3u); ++i) {
        // High four bits first: 165 becomes "A5".
        out += kDigits[channels[i] >> 4];
        out += kDigits[channels[i] & 15];
    }
    return out;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Digits after the '#': one digit per channel (doubled, "F" is "FF") or two; alpha optional.
std::optional<Color32> ParseHex(std::string_view digits) {
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    const bool longForm = digits.size() == 6 || digits.size() == 8;
    if (!shortForm && !longForm) return std::nullopt;
    const size_t width = shortForm ? 1 : 2;
    // Alpha starts at 255, so text without alpha digits comes out opaque.
    std::array<uint8_t, 4> channels = {0, 0, 0, 255};
    for (size_t channel = 0; channel * width < digits.size(); ++channel) {
        int value = 0;
        for (size_t i = 0; i < width; ++i) {
            const std::optional<int> digit = HexDigit(digits[channel * width + i]);
            if (!digit) return std::nullopt;
            value = value * 16 + *digit;
        }
        // Multiplying by 17 repeats the digit, since d * 16 + d is d * 17: "8" becomes 136, the
        // same as "88".
        channels[channel] = static_cast<uint8_t>(shortForm ? value * 17 : value);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

struct NamedColor {
    std::string_view name;
    Color32 color;
};

// Names must be lower-case, because the lookup folds only the caller's text. These values differ
// from Color's constants in places: "green" is 128 here while Color::green() is full green, which
// this table calls "lime".
constexpr NamedColor kNamedColors[] = {
    {"red", {255, 0, 0, 255}},         {"cyan", {0, 255, 255, 255}},
    {"blue", {0, 0, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},    {"lime", {0, 255, 0, 255}},
    {"fuchsia", {255, 0, 255, 255}},   {"white", {255, 255, 255, 255}},
    {"silver", {192, 192, 192, 255}},  {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},         {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},     {"maroon", {128, 0, 0, 255}},
    {"green", {0, 128, 0, 255}},       {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},        {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},      {"magenta", {255, 0, 255, 255}},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only a is folded. The cast is needed because std::tolower is undefined for negative char
        // values.
        if (std::tolower(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<Color32> ParseName(std::string_view text) {
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoringCase(text, named.name)) return named.color;
    }
    return std::nullopt;
}

}  // namespace

// Hue comes from which channel is largest, giving a base of 0, 2 or 4 sixths of the circle, plus
// an offset from the other two. For (1, 0, 0.5) the sector is -0.5, so h is -0.083 and wraps to
// about 0.917.
void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float max = Mathf::Max({rgb.r, rgb.g, rgb.b});
    const float min = Mathf::Min({rgb.r, rgb.g, rgb.b});
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // A grey has no hue, and the divisions below would be by zero.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == rgb.r) {
        sector = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = sector / 6.0f;
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result{v, v, v, 1.0f};
    if (s != 0.0f) {
        // Any hue is accepted, wrapped to one turn: -0.25 acts as 0.75.
        const float scaled = Mathf::Repeat(h, 1.0f) * 6.0f;
        const float sector = std::floor(scaled);
        const float f = scaled - sector;
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        // Repeat may return exactly 1 after rounding, which makes the sector 6; the remainder
        // brings it back to 0, red.
        switch (static_cast<int>(sector) % 6) {
            case 0: result = {v, t, p, 1.0f}; break;
            case 1: result = {q, v, p, 1.0f}; break;
            case 2: result = {p, v, t, 1.0f}; break;
            case 3: result = {p, q, v, 1.0f}; break;
            case 4: result = {t, p, v, 1.0f}; break;
            default: result = {v, p, q, 1.0f}; break;
        }
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

// The differences are taken as int, so fading downwards works. The result is truncated, not
// rounded: halfway from 0 to 255 is 127.
Color32 Color32::Lerp(Color32 from, Color32 to, float t) {
    t = Mathf::Clamp01(t);
    const auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(x + (y - x) * t);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b),
            channel(from.a, to.a)};
}

std::string ColorUtility::ToHtmlStringRGB(Color color) { return ToHex(color, false); }

std::string ColorUtility::ToHtmlStringRGBA(Color color) { return ToHex(color, true); }

// The output is written on failure too, so a caller cannot keep a default in color across the
// call. Empty text falls to the name lookup and matches nothing.
bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    const std::optional<Color32> parsed =
        !text.empty() && text[0] == '#' ? ParseHex(text.substr(1)) : ParseName(text);
    color = parsed ? Color(*parsed) : Color::clear();
    return parsed.has_value();
}

}  // namespace engine
