/*
 * Turns pointer positions along the track into a value from 0 to 1. Presses and drags share
 * MoveTo, and every change of value ends in Set, which clamps, snaps and decides whether to
 * notify.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

void Scrollbar::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    float clamped = Mathf::Clamp01(value);
    // With 5 steps there are 4 intervals, so 0.6 becomes 2.4, rounds to 2 and gives 0.5.
    if (numberOfSteps_ > 1) clamped = std::nearbyint(clamped * static_cast<float>(numberOfSteps_ - 1)) /
                                      static_cast<float>(numberOfSteps_ - 1);
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::set_size(float value) { size_ = Mathf::Clamp01(value); }

void Scrollbar::set_numberOfSteps(int value) {
    numberOfSteps_ = value;
    // Snaps the current value to the new steps, notifying if that changes it.
    Set(value_, true);
}

void Scrollbar::MoveTo(const PointerEventData& eventData) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), eventData.position, local)) return;
    const Vector2 fraction = Rect::PointToNormalized(rectTransform()->rect(), local);
    float along = 0.0f;
    switch (direction_) {
        case Direction::LeftToRight: along = fraction.x; break;
        case Direction::RightToLeft: along = 1.0f - fraction.x; break;
        case Direction::BottomToTop: along = fraction.y; break;
        case Direction::TopToBottom: along = 1.0f - fraction.y; break;
    }
    // The handle's centre follows the pointer within the part of the track it can cover.
    const float travel = 1.0f - size_;
    // With size 0.2 the centre can travel from 0.1 to 0.9, so a pointer at 0.3 gives 0.2 / 0.8 =
    // 0.25. A handle filling the track has no travel and gives 0.
    set_value(travel > 0.0f ? (along - size_ * 0.5f) / travel : 0.0f);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable()) MoveTo(eventData);
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable()) MoveTo(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
