#include "platform/math/Random.h"

#include <cmath>

namespace engine {

namespace {

// Uniform over [0, span) without modulo bias (multiply-shift with rejection of the short
// remainder), the same on every standard library.
uint32_t Below(std::mt19937& generator, uint32_t span) {
    uint64_t product = uint64_t(generator()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = uint64_t(generator()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

}  // namespace

void Random::InitState(uint32_t seed) { generator_.seed(seed); }

Random::State Random::GetState() { return {generator_}; }

void Random::SetState(const State& state) { generator_ = state.generator; }

int Random::Range(int min, int max) {
    if (min == max) return min;
    const int64_t low = min < max ? min : max;
    const auto span = static_cast<uint32_t>(int64_t(min < max ? max : min) - low);
    const int64_t offset = Below(generator_, span);
    // Counting up from min when max is above it, down from min when it is below.
    return static_cast<int>(min < max ? int64_t(min) + offset : int64_t(min) - offset);
}

float Random::Range(float min, float max) {
    const float result = min + (max - min) * value();
    return min < max ? Mathf::Clamp(result, min, max) : Mathf::Clamp(result, max, min);
}

float Random::value() {
    return static_cast<float>(double(generator_()) / double(std::mt19937::max()));
}

Vector3 Random::insideUnitSphere() {
    while (true) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    while (true) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    while (true) {
        const Vector3 p = insideUnitSphere();
        const float sqrLength = p.sqrMagnitude();
        if (sqrLength > 1e-4f) return p / std::sqrt(sqrLength);
    }
}

Quaternion Random::rotation() {
    // Shoemake's method: three uniform numbers give a uniform point on the unit 3-sphere.
    const float u1 = value();
    const float u2 = value() * 2.0f * Mathf::PI;
    const float u3 = value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

}  // namespace engine
