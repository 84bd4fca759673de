#pragma once
// Small conversions for components and numbers.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

class ComponentExtensions {
public:
    // The component's transform when it is a rectangle transform, else null.
    static engine::RectTransform* rectTransform(const engine::Component* cp);
    // value mapped from [from1, to1] onto [from2, to2]; from2 when the source range is empty.
    static float Remap(float value, float from1, float to1, float from2, float to2);
};
