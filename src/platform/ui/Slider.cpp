/*
 * Maps pointer positions along the rectangle to a value in the slider's range. The pointer gives a
 * fraction, the fraction is interpolated between the limits, and Set clamps, rounds and notifies.
 * Changing a limit or the whole number switch sends the current value through the same path.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float value) const {
    float clamped = Mathf::Clamp(value, minValue_, maxValue_);
    // Rounds after clamping, so 3.6 becomes 4; under the default rounding mode a half goes to the
    // even neighbour, so 2.5 becomes 2.
    if (wholeNumbers_) clamped = std::nearbyint(clamped);
    return clamped;
}

void Slider::Set(float value, bool notify) {
    // NaN compares unequal to everything, so it would get past the unchanged test below.
    if (std::isnan(value)) return;
    const float clamped = ClampValue(value);
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::set_minValue(float value) {
    if (value == minValue_) return;
    minValue_ = value;
    Set(value_, true);
}

void Slider::set_maxValue(float value) {
    if (value == maxValue_) return;
    maxValue_ = value;
    // Lowering the maximum from 10 to 5 pulls a value of 8 down to 5 and raises the event.
    Set(value_, true);
}

void Slider::set_wholeNumbers(bool value) {
    if (value == wholeNumbers_) return;
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it reads as 0.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::set_normalizedValue(float value) { set_value(Mathf::Lerp(minValue_, maxValue_, value)); }

void Slider::MoveTo(const PointerEventData& eventData) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), eventData.position, local)) return;
    const Vector2 fraction = Rect::PointToNormalized(rectTransform()->rect(), local);
    switch (direction_) {
        case Direction::LeftToRight: set_normalizedValue(fraction.x); break;
        // Reversed directions count from the far edge: a quarter of the way from the left is 0.75,
        // or 7.5 on a range of 0 to 10.
        case Direction::RightToLeft: set_normalizedValue(1.0f - fraction.x); break;
        case Direction::BottomToTop: set_normalizedValue(fraction.y); break;
        case Direction::TopToBottom: set_normalizedValue(1.0f - fraction.y); break;
    }
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base runs first to select the control and show it pressed, before the value moves.
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable()) MoveTo(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable()) MoveTo(eventData);
}

// Without the threshold, small pointer movements already count as dragging.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
