/*
 * Sets slider bounds and moves scroll content, either from measured positions or to a normalised
 * position after a wait. Overloads forward to one another, so the order of the setters and the
 * guards are written once. The delayed setters share one coroutine, run by the scroll view itself.
 */
#include "core/ui/Extensions.h"

#include "platform/core/Coroutine.h"
#include "platform/ui/Canvas.h"

namespace ZQ {
namespace {

engine::Coroutine SetPositionAfterFrames(engine::Ref<engine::ScrollRect> scroll, float normalizedPosition,
                                         int afterFrames, bool vertical) {
    for (int i = 0; i < afterFrames; ++i) co_await engine::WaitForEndOfFrame{};
    // The scroll view can be destroyed during the wait, so it is tested again here.
    if (!scroll) co_return;
    if (vertical)
        scroll->set_verticalNormalizedPosition(normalizedPosition);
    else
        scroll->set_horizontalNormalizedPosition(normalizedPosition);
}

void SetPosition(engine::ScrollRect* scroll, float normalizedPosition, int afterFrames, bool vertical) {
    if (!scroll) return;
    scroll->StartCoroutine(SetPositionAfterFrames(scroll, normalizedPosition, afterFrames, vertical));
}

}  // namespace

void Extensions::SetLimits(engine::Slider* slider, float min, float max) {
    slider->set_minValue(min);
    slider->set_maxValue(max);
}

void Extensions::SetLimits(engine::Slider* slider, float min, float max, bool wholeNumbers) {
    // The mode comes first so that the bounds are set with it already in force.
    slider->set_wholeNumbers(wholeNumbers);
    SetLimits(slider, min, max);
}

void Extensions::SetLimits(engine::Slider* slider, const SliderLimit& limits) {
    SetLimits(slider, limits.Min, limits.Max, limits.WholeNumbers);
}

void Extensions::ScrollTo(engine::ScrollRect* scroll, engine::RectTransform* target) {
    ScrollTo(scroll, target, engine::Vector2::zero());
}

void Extensions::ScrollTo(engine::ScrollRect* scroll, engine::RectTransform* target, const engine::Vector2& offset) {
    if (!scroll || !target || !scroll->content()) return;
    // Pending layout is applied first; otherwise the positions read below could be stale.
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* content = scroll->content();
    const engine::Vector2 contentPoint = engine::Vector2(scroll->transform()->InverseTransformPoint(content->position()));
    const engine::Vector2 targetPoint = engine::Vector2(scroll->transform()->InverseTransformPoint(target->position()));
    // Both points are in the scroll view's local space: content at -100 and target at 250 with no
    // offset give x = -350.
    const float x = (contentPoint - targetPoint + offset).x;
    content->set_anchoredPosition(engine::Vector2(x, content->anchoredPosition().y));
}

void Extensions::SetVerticalPosition(engine::ScrollRect* scroll, float normalizedPosition, int afterFrames) {
    SetPosition(scroll, normalizedPosition, afterFrames, true);
}

void Extensions::SetHorizontalPosition(engine::ScrollRect* scroll, float normalizedPosition, int afterFrames) {
    SetPosition(scroll, normalizedPosition, afterFrames, false);
}

}  // namespace ZQ
