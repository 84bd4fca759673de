/*
 * Limits a value to the range by two ordered comparisons.
 */
#include "core/ui/MinMax.h"

namespace ZQ {

float MinMax::ClampValue(float value) const {
    if (Max < value) return Max;
    if (Min > value) return Min;
    return value;
}

}  // namespace ZQ
