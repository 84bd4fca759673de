#pragma once
// Setters for editor-set references that may be left empty: nothing happens when unset.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ZQ::Widgets {

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
inline void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->set_text(text);
}
inline void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->set_interactable(interactable);
}

}  // namespace ZQ::Widgets
