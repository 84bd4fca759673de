/*
 * Drives an input field as a user would, with clicks sent through the event system and characters
 * passed to TypeText. The fixture builds a field with a label and a placeholder, and records its
 * two events in lists, so a test can compare which edits were reported and in what order. Focus
 * matters throughout: typed text counts only while the field has it, and losing it reports the end
 * of the edit.
 */
#include <string>
#include <vector>

#include "platform/testing/EngineTest.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "UITestScene.h"

using namespace engine;
using namespace uitest;

namespace {

class InputFieldTest : public engine::testing::EngineTest {
protected:
    InputFieldTest() {
        canvas = MakeCanvas("Canvas");
        Image* box = MakeImage("Field", canvas, {300, 60});
        field = box->gameObject()->AddComponent<InputField>();
        label = MakeRect("Text", box, {280, 50})->gameObject()->AddComponent<Text>();
        hint = MakeRect("Placeholder", box, {280, 50})->gameObject()->AddComponent<Text>();
        field->set_textComponent(label);
        field->set_placeholder(hint);
        // A second target for clicks. It spans x 450 to 550 and the field -150 to 150, so a click
        // at 500 cannot hit the field.
        MakeImage("Elsewhere", canvas, {100, 100}, {500, 0});
        field->onValueChanged.AddListener([this](std::string t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](std::string t) { ends.push_back(t); });
    }
    // The listeners write into this fixture: the field goes (ending its edit) while it lives.
    ~InputFieldTest() override { Object::DestroyImmediate(canvas->gameObject()); }
    void Focus() { EventSystem::Click(Screen({0, 0})); }
    void Unfocus() { EventSystem::Click(Screen({500, 0})); }

    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

}  // namespace

TEST_F(InputFieldTest, SettingTheTextRaisesOnlyRealChangesAndUpdatesTheLabels) {
    EXPECT_TRUE(hint->enabled());
    // The repeated "abc" changes nothing and stays silent, as does the call without notification.
    // That call still stores "abcd", so clearing the text afterwards is a real change and is
    // reported.
    field->set_text("abc");
    field->set_text("abc");
    field->SetTextWithoutNotify("abcd");
    field->set_text("");
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", ""}));
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(hint->enabled());

    field->set_characterLimit(4);
    field->set_text("عربي نص");  // four characters kept, not four bytes
    // Each of these letters takes two bytes in UTF-8, so a limit counted in bytes would have kept
    // two of them.
    EXPECT_EQ(field->text(), "عربي");
    EXPECT_EQ(label->text(), "عربي");
    EXPECT_FALSE(hint->enabled());
    field->set_text("a\nb");  // single line: no line breaks
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFieldTest, TypingNeedsFocusAndLeavingTheFieldEndsTheEdit) {
    field->TypeText("x");
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(changes.empty());

    Focus();
    ASSERT_TRUE(field->isFocused());
    field->TypeText("hi\b!");
    // TypeText works character by character, with one change event for each; the backspace removes
    // the "i" and is reported as well.
    EXPECT_EQ(changes, (std::vector<std::string>{"h", "hi", "h", "h!"}));
    Unfocus();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"h!"});

    // Enter ends a single-line edit; a new-line field takes it as text.
    Focus();
    field->TypeText("o\nk");
    // The line break ended the edit and the focus with it, so the "k" after it was dropped. That
    // is the second entry in ends, after the one from Unfocus.
    EXPECT_EQ(field->text(), "h!o");
    EXPECT_EQ(ends.size(), 2u);
    field->set_lineType(InputField::LineType::MultiLineNewline);
    // The field lost its focus to the Enter above and has to be clicked again before it takes
    // text.
    Focus();
    field->TypeText("\nk");
    EXPECT_EQ(field->text(), "h!o\nk");
    EXPECT_TRUE(field->multiLine());
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocusAndNoTyping) {
    field->set_interactable(false);
    Focus();
    field->TypeText("x");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");

    field->set_interactable(true);
    Focus();
    field->set_interactable(false);  // losing interactability while focused ends the edit
    EXPECT_FALSE(field->isFocused());
    // The single entry comes from the second half: the refused click never began an edit, so there
    // was none to end.
    EXPECT_EQ(ends, std::vector<std::string>{""});
}
