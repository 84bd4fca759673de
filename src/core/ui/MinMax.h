#pragma once

namespace ZQ {

// A closed range of floats.
struct MinMax {
    float Min = 0.0f;
    float Max = 0.0f;

    MinMax() = default;
    MinMax(float min, float max) : Min(min), Max(max) {}

    // Max when the value is above it, else Min when the value is below that, else the value
    // (Max is tested first; NaN comes back unchanged).
    float ClampValue(float value) const;
};

}  // namespace ZQ
