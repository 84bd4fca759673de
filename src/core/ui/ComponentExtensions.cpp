/*
 * Narrows a component's transform with a checked cast and maps numbers linearly between ranges,
 * extrapolating outside the source range.
 */
#include "core/ui/ComponentExtensions.h"

engine::RectTransform* ComponentExtensions::rectTransform(const engine::Component* cp) {
    return cp ? dynamic_cast<engine::RectTransform*>(cp->transform()) : nullptr;
}

float ComponentExtensions::Remap(float value, float from1, float to1, float from2, float to2) {
    if (to1 == from1) return from2;
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}
