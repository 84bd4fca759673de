#pragma once
// Shared operations on sliders and scroll views.
#include "core/ui/SliderLimit.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace ZQ {

class Extensions {
public:
    // Minimum first, then maximum (each may clamp the value and raise its change).
    static void SetLimits(engine::Slider* slider, float min, float max);
    // Whole-numbers mode first, then minimum, then maximum.
    static void SetLimits(engine::Slider* slider, float min, float max, bool wholeNumbers);
    static void SetLimits(engine::Slider* slider, const SliderLimit& limits);

    // Scrolls the content horizontally so the target sits where the content's own position
    // is, shifted by offset.x (offset.y has no effect); nothing without a target or content.
    static void ScrollTo(engine::ScrollRect* scroll, engine::RectTransform* target);
    static void ScrollTo(engine::ScrollRect* scroll, engine::RectTransform* target, const engine::Vector2& offset);

    // Sets the normalised position after afterFrames frame ends (at once when 0 or less).
    static void SetVerticalPosition(engine::ScrollRect* scroll, float normalizedPosition, int afterFrames);
    static void SetHorizontalPosition(engine::ScrollRect* scroll, float normalizedPosition, int afterFrames);
};

}  // namespace ZQ
