/*
 * Keeps the pressed and selected flags of a control and tints its target graphic to match. Pointer
 * and selection events change a flag and then call ApplyState, which derives the state afresh from
 * the flags and from whether interaction is allowed.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace engine {

void Selectable::set_interactable(bool value) {
    interactable_ = value;
    // Tests the combined result, so a control blocked by a canvas group gives up the selection
    // even when its own switch is turned on.
    if (!IsInteractable() && EventSystem::currentSelectedGameObject() == gameObject())
        EventSystem::SetSelectedGameObject(nullptr);
    ApplyState();
}

void Selectable::set_colors(const ColorBlock& value) {
    colors_ = value;
    ApplyState();
}

void Selectable::set_targetGraphic(Graphic* value) {
    targetGraphic_ = value;
    ApplyState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(transform()); }

// The order of the tests is the priority: a disabled control shows as disabled even while pressed,
// and a pressed one hides its selection.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (IsInteractable()) EventSystem::SetSelectedGameObject(gameObject());
}

void Selectable::ApplyState() {
    if (!targetGraphic_) return;
    Color tint = colors_.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Highlighted: tint = colors_.highlightedColor; break;
        case SelectionState::Pressed: tint = colors_.pressedColor; break;
        case SelectionState::Selected: tint = colors_.selectedColor; break;
        case SelectionState::Disabled: tint = colors_.disabledColor; break;
        case SelectionState::Normal: break;
    }
    targetGraphic_->set_tint(tint * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // The press is recorded even when the control is not interactable; the disabled state outranks
    // it in the tint.
    pressed_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pressed_ = false;
    ApplyState();
}

void Selectable::OnSelect() {
    selected_ = true;
    ApplyState();
}

void Selectable::OnDeselect() {
    selected_ = false;
    ApplyState();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
    // Forgets a press in progress, so the control does not come back looking pressed when enabled
    // again.
    pressed_ = false;
    ApplyState();
}

}  // namespace engine
