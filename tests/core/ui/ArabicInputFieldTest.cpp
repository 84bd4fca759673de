/*
 * Checks that an input field shows a shaped copy of its text while the field itself keeps what was
 * typed. MakeField builds the canvas, field, text area and text object; the tests then set a text
 * and step a frame, because the copy is refreshed at the end of the frame. One test covers the
 * alignment chosen from the first character, the other the copy's place, look and refresh timing.
 */
#include <string>

#include "core/ui/ArabicInputField.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using ZQ::Common::UI::ArabicInputField;

namespace {

class ArabicInputFieldTest : public engine::testing::EngineTest {
protected:
    // A field with its text component under a text area, as the input field templates have.
    InputField* MakeField(bool multiLine, TextAlignmentOptions alignment) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* fieldObject = GameObject::Create("Field");
        fieldObject->AddComponent<RectTransform>()->SetParent(canvas->transform(), false);
        GameObject* area = GameObject::Create("Text Area");
        area->AddComponent<RectTransform>()->SetParent(fieldObject->transform(), false);
        GameObject* textObject = GameObject::Create("Text");
        auto* textRect = textObject->AddComponent<RectTransform>();
        textRect->SetParent(area->transform(), false);
        // An offset, colour and sprite asset unlike plain defaults, so that the second test can
        // tell whether the copy really took them over.
        textRect->set_anchoredPosition({4, -2});
        auto* text = textObject->AddComponent<Text>();
        text->set_alignment(alignment);
        text->set_color(Color(0.2f, 0.4f, 0.6f, 1.0f));
        text->set_spriteAsset("Emoji");
        auto* field = fieldObject->AddComponent<InputField>();
        field->set_textComponent(text);
        field->set_lineType(multiLine ? InputField::LineType::MultiLineNewline : InputField::LineType::SingleLine);
        // Added last, so the InputField already has its text component and line type when this
        // component starts.
        fieldObject->AddComponent<ArabicInputField>();
        return field;
    }
};

}  // namespace

TEST_F(ArabicInputFieldTest, AlignmentFollowsTheFirstCharacterOfMultiLineText) {
    using A = TextAlignmentOptions;
    struct Case {
        bool multiLine;
        const char* text;
        A before, after;
    };
    // Only the horizontal part changes and the row stays: Center becomes Right, Bottom becomes
    // BottomLeft. A Latin letter or a digit in front gives left even when Arabic follows, so "1
    // مرحبا" turns Right into Left, and empty text counts as left too.
    const Case cases[] = {
        {true, "", A::TopRight, A::TopLeft},
        {true, "مرحبا", A::Top, A::TopRight},
        {true, "مرحبا", A::TopLeft, A::TopRight},
        {true, "مرحبا", A::Center, A::Right},
        {true, "مرحبا", A::Left, A::Right},
        {true, "مرحبا", A::BottomLeft, A::BottomRight},
        {true, "Hi مرحبا", A::TopRight, A::TopLeft},
        {true, "1 مرحبا", A::Right, A::Left},
        {true, "مرحبا", A::Justified, A::Justified},  // outside the nine: left as it is
        {false, "مرحبا", A::TopRight, A::TopLeft},     // single line: always left
        {false, "abc", A::Center, A::Left},
        {false, "abc", A::Bottom, A::BottomLeft},
    };
    for (const Case& c : cases) {
        // A new field for each case, because the alignment it starts with is part of the case.
        InputField* field = MakeField(c.multiLine, c.before);
        Step();  // started and refreshed at the end of the frame
        field->set_text(c.text);
        Step();
        auto* arabic = field->GetComponent<ArabicInputField>();
        // An ASSERT, since the lines below dereference the copy.
        ASSERT_NE(arabic->Placeholder.get(), nullptr);
        EXPECT_EQ(arabic->Placeholder->alignment(), c.after) << c.text << " " << static_cast<int>(c.before);
        EXPECT_EQ(field->textComponent()->alignment(), c.after) << c.text;
        EXPECT_EQ(arabic->Placeholder->text(), ArabicShaper::Fix(c.text, true, false));
        EXPECT_EQ(field->text(), c.text);  // what the game reads stays as typed
    }
}

TEST_F(ArabicInputFieldTest, TheShapedCopyLiesOverTheHiddenFieldText) {
    InputField* field = MakeField(true, TextAlignmentOptions::TopLeft);
    Step();
    auto* arabic = field->GetComponent<ArabicInputField>();
    Text* copy = arabic->Placeholder;
    ASSERT_NE(copy, nullptr);
    Text* own = field->textComponent();
    EXPECT_EQ(copy->gameObject()->name(), "Arabic-Placeholder");
    // The same parent and the same anchored position put the copy exactly over the field's own
    // text.
    EXPECT_EQ(copy->transform()->parent(), own->transform()->parent());
    EXPECT_EQ(static_cast<RectTransform*>(copy->transform())->anchoredPosition(), Vector2(4, -2));
    EXPECT_EQ(copy->spriteAsset(), "Emoji");
    EXPECT_EQ(copy->color(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    // The field's text keeps its string but becomes transparent, so that only the copy is seen, in
    // the colour the text had before.
    EXPECT_EQ(own->color(), Color(1, 1, 1, 0));

    // Several changes in one frame: one result at its end, from the last text.
    field->set_text("سلام");
    field->set_text("سلام عليكم");
    EXPECT_EQ(copy->text(), "");
    Step();
    EXPECT_EQ(copy->text(), ArabicShaper::Fix("سلام عليكم", true, false));
    EXPECT_EQ(own->text(), "سلام عليكم");

    // Re-enabled, it refreshes again.
    field->gameObject()->SetActive(false);
    // Set without notification while the object is inactive, so no change event carries the text
    // over; the refresh after enabling has to do it.
    field->SetTextWithoutNotify("done");
    field->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(copy->text(), "done");
    // The Arabic text had moved the alignment to the right; "done" starts with a Latin letter and
    // brings it back to the left.
    EXPECT_EQ(copy->alignment(), TextAlignmentOptions::TopLeft);
}
