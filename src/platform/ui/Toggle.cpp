/*
 * Stores the new state before raising the event, so a listener that sets the same value again
 * causes no second event.
 */
#include "platform/ui/Toggle.h"

namespace engine {

void Toggle::set_isOn(bool value) {
    if (isOn_ == value) return;
    isOn_ = value;
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

}  // namespace engine
