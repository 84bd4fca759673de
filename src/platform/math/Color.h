/*
 * Defines a float colour, a byte colour and the text helpers that use both. Color and Color32
 * convert into each other implicitly, so either can be passed where the other is expected, with
 * precision and HDR range lost on the way to bytes. Arithmetic is done on Color, channel by
 * channel with alpha included, and nothing is clamped until a conversion or a function that says
 * so.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"

namespace engine {

// A colour of four floats, normally in [0, 1] (brighter values for HDR).
struct Color {
    // Alpha also starts at 0, so a default Color is transparent, equal to clear() and not to
    // black().
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Leaving alpha out gives an opaque colour, unlike the default constructor.
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}

    explicit operator Vector4() const { return {r, g, b, a}; }

    // The index is not checked: anything other than 0, 1 or 2 reaches alpha.
    float& operator[](int index) { return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a)); }
    float operator[](int index) const {
        return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
    }

    // Perceived brightness.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out; a result above 1 marks an HDR colour.
    float maxColorComponent() const { return Mathf::Max({r, g, b}); }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Deliberately not (1, 1, 0): in bytes this is (255, 235, 4), so it differs from the parsed
    // name "yellow".
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside [0, 1] extrapolates: from 0.2 to 0.6 at t = 2 gives 1.0.
    static Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    // Hue, saturation and value, each in [0, 1].
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // Opaque colour of hue, saturation and value; without hdr the result is kept in [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

// Alpha is added like the rest, so the sum of two opaque colours has alpha 2 until something
// clamps it.
inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
// Channel by channel, which makes it a tint: white leaves the other colour unchanged.
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline Color operator*(Color a, float d) { return {a.r * d, a.g * d, a.b * d, a.a * d}; }
inline Color operator*(float d, Color a) { return a * d; }
inline Color operator/(Color a, float d) { return {a.r / d, a.g / d, a.b / d, a.a / d}; }
inline Color& operator+=(Color& a, Color b) { return a = a + b; }
inline Color& operator-=(Color& a, Color b) { return a = a - b; }
inline Color& operator*=(Color& a, Color b) { return a = a * b; }
inline Color& operator*=(Color& a, float d) { return a = a * d; }
// Approximate, like vectors.
inline bool operator==(Color a, Color b) { return Vector4(a) == Vector4(b); }
// Defined through ==, so both share the same tolerance.
inline bool operator!=(Color a, Color b) { return !(a == b); }

// A colour of four bytes.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0, 1] and rounded to the nearest of 256 steps.
    Color32(Color c);

    // Dividing by 255 maps the full byte to exactly 1. A byte taken to float and back returns
    // unchanged, because the conversion to Color32 rounds.
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color32 Lerp(Color32 a, Color32 b, float t);
};

// Exact, unlike the comparison of Color. Mixed operands need a cast to choose between the two.
inline bool operator==(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline bool operator!=(Color32 a, Color32 b) { return !(a == b); }

// Colours as HTML-style text.
struct ColorUtility {
    // "RRGGBB", upper-case, no '#'.
    static std::string ToHtmlStringRGB(Color color);
    // "RRGGBBAA", upper-case, no '#'.
    static std::string ToHtmlStringRGBA(Color color);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; false (and clear) on anything else.
    static bool TryParseHtmlString(std::string_view text, Color& color);
};

}  // namespace engine
