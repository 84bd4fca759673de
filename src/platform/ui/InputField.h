#pragma once
// InputField: editable text. It shows its text on its text component and its placeholder
// while empty. A press on it selects and focuses it (again after an edit ended); typed text goes in while it is focused
// and interactable; losing the selection ends the edit. Every change of the text raises
// onValueChanged with the new text; the end of an edit raises onEndEdit.
#include <string>
#include <string_view>

#include "platform/core/Action.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

class InputField : public Selectable {
public:
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void set_text(std::string_view value) { SetText(value, true); }
    void SetTextWithoutNotify(std::string_view value) { SetText(value, false); }
    Text* textComponent() const { return textComponent_.get(); }
    void set_textComponent(Text* value);
    Graphic* placeholder() const { return placeholder_.get(); }
    void set_placeholder(Graphic* value);
    LineType lineType() const { return lineType_; }
    void set_lineType(LineType value) { lineType_ = value; }
    bool multiLine() const { return lineType_ != LineType::SingleLine; }
    // The most characters the text may hold; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void set_characterLimit(int value) { characterLimit_ = value; }
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();
    // Keyboard input: characters are inserted at the end, '\b' deletes the last character and
    // '\n' ends the edit of a single-line or submit field (a new line in the others).
    void TypeText(std::string_view typed);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;

private:
    void SetText(std::string_view value, bool notify);
    void UpdateLabel();
    std::string Limited(std::string_view value) const;

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    LineType lineType_ = LineType::SingleLine;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace engine
