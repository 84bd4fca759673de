/*
 * Implements the scalar helpers that need more than a line: angle wrapping, easing, power-of-two
 * rounding, gradient noise and the sRGB curve. The angle functions all rest on DeltaAngle, which
 * rests on Repeat, and then reuse the plain linear versions. Nothing is stored between calls;
 * SmoothDamp's only memory is the velocity the caller passes by reference and must keep from step
 * to step.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

namespace {

// std::min and std::max are undefined on an empty list, hence the check.
template <typename T>
T MinOf(std::initializer_list<T> values) {
    return values.size() == 0 ? T{} : std::min(values);
}

template <typename T>
T MaxOf(std::initializer_list<T> values) {
    return values.size() == 0 ? T{} : std::max(values);
}

// Ken Perlin's reference permutation, repeated once so lookups never wrap.
constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask keeps every int, negative ones included, within the table, so callers can add offsets
// freely.
int Perm(int i) { return kPermutation[static_cast<size_t>(i & 255)]; }

// The curve 6t^5 - 15t^4 + 10t^3 has zero slope and curvature at 0 and 1, which hides the seams
// between noise cells. Fade(0.5) is 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the corner's gradient (one of the cube's twelve edge directions, taken in the
// z = 0 slice) with the offset (x, y) from that corner.
float Grad(int hash, float x, float y) {
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0f);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values) { return MinOf(values); }
int Mathf::Min(std::initializer_list<int> values) { return MinOf(values); }
float Mathf::Max(std::initializer_list<float> values) { return MaxOf(values); }
int Mathf::Max(std::initializer_list<int> values) { return MaxOf(values); }

// The result is not wrapped: from 350 to 10 at t = 0.5 gives 360, not 0.
float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// Works with a above b as well: 2.5 between 10 and 0 gives 0.75.
float Mathf::InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Returning target itself avoids overshoot and rounding drift. A negative maxDelta moves away from
// target.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Steps towards the equivalent of target nearest to current, so the result may leave the usual
    // range: 350 towards 20 by 10 gives 360.
    return MoveTowards(current, current + delta, maxDelta);
}

// From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Flooring, unlike fmod, wraps negatives upwards: -30 with length 360 gives 330. The clamp catches
// rounding that lands just outside the range.
float Mathf::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// With length 3, t = 5 stays 5 in the doubled period and folds back to 1.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Eases with 3t^2 - 2t^3: t = 0.25 becomes 0.15625.
float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // Keeps the division below finite for a zero or negative smoothTime.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A polynomial approximation of e^-x, the decay over this step.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;

    // Limits speed by pulling the working target closer to current; the true one stays in
    // originalTo for the arrival test.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    // Must be computed before currentVelocity is overwritten, as it needs the velocity from the
    // start of the step.
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;

    // Arrived or about to pass the target: stop on it. (Resting on the target also lands here
    // when no time passed, so the velocity is set, not divided by the step.)
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Re-expresses target within half a turn of current, so the spring takes the shorter way.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// The tolerance scales with the larger magnitude; the tiny floor lets two zeros pass the strict
// comparison.
bool Mathf::Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // The next power, 2^31, does not fit an int.
    if (value > (1 << 30)) return 1 << 30;
    // Subtracting 1 keeps exact powers unchanged. The shifts then fill every bit below the
    // highest: 20 becomes 19, then 31, and the result is 32.
    uint32_t v = static_cast<uint32_t>(value) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

// For 20 the candidates are 16 and 32, and 16 is nearer; 24 is a tie and gives 32.
int Mathf::ClosestPowerOfTwo(int value) {
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    return (previous > 0 && value - previous < next - value) ? previous : next;
}

// Blends the gradients of the four surrounding lattice corners. Whole-number coordinates give 0.5,
// since every contributing offset is zero there, so sample at fractional steps. The pattern
// repeats every 256 units on each axis.
float Mathf::PerlinNoise(float x, float y) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = static_cast<int>(fx) & 255;
    const int yi = static_cast<int>(fy) & 255;
    x -= fx;
    y -= fy;
    const float u = Fade(x);
    const float v = Fade(y);

    const int a = Perm(xi) + yi;
    const int b = Perm(xi + 1) + yi;
    const float bottom = LerpUnclamped(Grad(Perm(a), x, y), Grad(Perm(b), x - 1.0f, y), u);
    const float top =
        LerpUnclamped(Grad(Perm(a + 1), x, y - 1.0f), Grad(Perm(b + 1), x - 1.0f, y - 1.0f), u);
    return Clamp01((LerpUnclamped(bottom, top, v) + 1.0f) * 0.5f);
}

// The straight piece near black also takes negative values, so pow never gets a negative base.
float Mathf::GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

}  // namespace engine
