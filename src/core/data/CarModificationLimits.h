#pragma once
// The wheel slider bounds of one car.
#include "core/ui/SliderLimit.h"
#include "platform/json/JsonRecord.h"

struct CarModificationLimits {
    ZQ::SliderLimit AxleWidth{false, -0.07f, 0.07f};
    ZQ::SliderLimit Suspension{false, 0.045f, 0.4f};
    ZQ::SliderLimit RimSize{true, 24.0f, 32.0f};
};
ENGINE_JSON_RECORD(CarModificationLimits, AxleWidth, Suspension, RimSize)
