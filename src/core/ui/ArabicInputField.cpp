/*
 * Shows Arabic input correctly by hiding the field's own text and drawing a shaped copy in a
 * second text, Placeholder. Text changes, the end of editing and enabling all lead to UpdateField,
 * which starts a coroutine that refreshes the copy at the end of the frame. The input field itself
 * keeps the unshaped text.
 */
#include "core/ui/ArabicInputField.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/BidiText.h"
#include "platform/text/Utf8.h"

namespace ZQ::Common::UI {
namespace {

using engine::TextAlignmentOptions;

// The same vertical group pushed to one side; none for the alignments outside the nine.
std::optional<TextAlignmentOptions> Aligned(TextAlignmentOptions alignment, bool right) {
    // The centre position is not kept: Top becomes TopRight or TopLeft, and later calls switch
    // between those two.
    switch (alignment) {
        case TextAlignmentOptions::TopLeft:
        case TextAlignmentOptions::Top:
        case TextAlignmentOptions::TopRight:
            return right ? TextAlignmentOptions::TopRight : TextAlignmentOptions::TopLeft;
        case TextAlignmentOptions::Left:
        case TextAlignmentOptions::Center:
        case TextAlignmentOptions::Right:
            return right ? TextAlignmentOptions::Right : TextAlignmentOptions::Left;
        case TextAlignmentOptions::BottomLeft:
        case TextAlignmentOptions::Bottom:
        case TextAlignmentOptions::BottomRight:
            return right ? TextAlignmentOptions::BottomRight : TextAlignmentOptions::BottomLeft;
        default:
            return std::nullopt;
    }
}

}  // namespace

void ArabicInputField::Start() {
    inputField = GetComponent<engine::InputField>();
    if (!inputField) return;
    inputField->onValueChanged.AddListener(engine::Bind(this, &ArabicInputField::OnTextChanged));
    inputField->onEndEdit.AddListener(engine::Bind(this, &ArabicInputField::OnTextChanged));
    engine::Text* fieldText = inputField->textComponent();
    if (!Placeholder && fieldText) {
        // The copy must be made before the field's text turns transparent below, or it would be
        // invisible too.
        engine::GameObject* copy =
            engine::Object::Instantiate(fieldText->gameObject(), fieldText->transform()->parent(), false);
        copy->set_name("Arabic-Placeholder");
        Placeholder = copy->GetComponent<engine::Text>();
        Placeholder->set_spriteAsset(fieldText->spriteAsset());
    }
    if (fieldText) fieldText->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    multiLine = inputField->multiLine();
    UpdateField();
}

void ArabicInputField::OnEnable() { UpdateField(); }

void ArabicInputField::OnTextChanged(const std::string& /*text*/) { UpdateField(); }

void ArabicInputField::UpdateField() {
    // OnEnable can run before Start has found the input field; that call does nothing, and Start
    // makes the first update itself.
    if (!inputField || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(UpdateAtEndOfFrame());
}

engine::Coroutine ArabicInputField::UpdateAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    if (!inputField || !Placeholder) co_return;
    const std::string& text = inputField->text();
    // The first character alone decides the side, and only in a multi-line field; empty or
    // single-line text goes left.
    const bool right = !text.empty() && multiLine && engine::BidiText::IsRightToLeft(engine::Utf8::First(text));
    if (const auto alignment = Aligned(Placeholder->alignment(), right)) {
        // The field's hidden text gets the same alignment as the visible copy, so that both stay
        // on the same side.
        if (engine::Text* fieldText = inputField->textComponent()) fieldText->set_alignment(*alignment);
        Placeholder->set_alignment(*alignment);
    }
    Placeholder->set_text(engine::ArabicShaper::Fix(text, true, false));
}

}  // namespace ZQ::Common::UI
