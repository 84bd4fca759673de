#pragma once
#include "platform/json/JsonRecord.h"

namespace ZQ {

// The bounds of a UI slider (applied with Extensions::SetLimits).
struct SliderLimit {
    bool WholeNumbers = false;
    float Min = 0.0f;
    float Max = 0.0f;

    SliderLimit() = default;
    SliderLimit(bool wholeNumbers, float min, float max) : WholeNumbers(wholeNumbers), Min(min), Max(max) {}
};
ENGINE_JSON_RECORD(SliderLimit, WholeNumbers, Min, Max)

}  // namespace ZQ
