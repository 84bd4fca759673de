#pragma once
// Sits on an input field: hides the field's own text (it stays the raw typed text that the
// caret edits and callers read) and shows, exactly over it, a copy that displays the text
// shaped and ordered for right-to-left reading, aligned by the direction of the text.
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace ZQ::Common::UI {

class ArabicInputField : public engine::MonoBehaviour {
public:
    // The visible, shaped copy of the text; made from the field's text component when not set.
    engine::Ref<engine::Text> Placeholder;

    void Start() override;
    void OnEnable() override;

private:
    void UpdateField();
    void OnTextChanged(const std::string& text);
    engine::Coroutine UpdateAtEndOfFrame();

    engine::Ref<engine::InputField> inputField;
    bool multiLine = false;
};

}  // namespace ZQ::Common::UI
