/*
 * Edits a text by code points, not bytes, so a limit or a backspace never splits a UTF-8
 * character. Every change, typed or set, goes through SetText, which limits it, refreshes the
 * label and raises onValueChanged unless told not to. Typing counts only between
 * ActivateInputField and DeactivateInputField, which presses, selection, deselection and disabling
 * call.
 */
#include "platform/ui/InputField.h"

#include "platform/text/Utf8.h"

namespace engine {

std::string InputField::Limited(std::string_view value) const {
    std::u32string chars = Utf8::ToUtf32(value);
    if (lineType_ == LineType::SingleLine) std::erase(chars, U'\n');
    // A negative limit counts as none too; the excess is cut from the end.
    if (characterLimit_ > 0 && chars.size() > static_cast<size_t>(characterLimit_)) chars.resize(characterLimit_);
    return Utf8::FromUtf32(chars);
}

void InputField::SetText(std::string_view value, bool notify) {
    std::string limited = Limited(value);
    if (limited == text_) return;
    text_ = std::move(limited);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::set_textComponent(Text* value) {
    textComponent_ = value;
    UpdateLabel();
}

void InputField::set_placeholder(Graphic* value) {
    placeholder_ = value;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (textComponent_) textComponent_->set_text(text_);
    if (placeholder_) placeholder_->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that ends the edit again does not raise it twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::TypeText(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return;
    for (char32_t c : Utf8::ToUtf32(typed)) {
        // A handler of onValueChanged may have ended the edit on the last character; the rest is
        // then dropped.
        if (!focused_) return;
        std::u32string chars = Utf8::ToUtf32(text_);
        if (c == U'\b') {
            if (chars.empty()) continue;
            chars.pop_back();
        } else if (c == U'\n' && lineType_ != LineType::MultiLineNewline) {
            DeactivateInputField();
            return;
        } else {
            // A full field skips the character but goes on: with limit 3 and "abc", typing d,
            // backspace, x gives "abx".
            if (characterLimit_ > 0 && chars.size() >= static_cast<size_t>(characterLimit_)) continue;
            chars.push_back(c);
        }
        SetText(Utf8::FromUtf32(chars), true);
    }
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
