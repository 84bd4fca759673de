/*
 * Forwards the radio buttons to whichever handlers are subscribed and looks up the scene's panel.
 * A static-state reset drops the handlers, so none from an earlier run is called.
 */
#include "core/contracts/IRadioPanel.h"

#include "platform/core/ObjectTemplates.h"
#include "platform/core/StaticState.h"

void IRadioPanel::RadioTrigger() {
    if (OnRadioTrigger) OnRadioTrigger();
}

void IRadioPanel::NextTrigger() {
    if (OnNextTrigger) OnNextTrigger();
}

void IRadioPanel::PreviousTrigger() {
    if (OnPreviousTrigger) OnPreviousTrigger();
}

// The handle stores a Component, which IRadioPanel does not derive from, so both directions need a
// dynamic_cast across the object's bases. A failed search leaves it null and is repeated on the
// next call.
IRadioPanel* IRadioPanel::Current() {
    if (!current_) current_ = dynamic_cast<engine::Component*>(engine::Object::FindObjectOfType<IRadioPanel>());
    return dynamic_cast<IRadioPanel*>(current_.get());
}

namespace {
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    IRadioPanel::OnRadioTrigger = nullptr;
    IRadioPanel::OnNextTrigger = nullptr;
    IRadioPanel::OnPreviousTrigger = nullptr;
});
}  // namespace
