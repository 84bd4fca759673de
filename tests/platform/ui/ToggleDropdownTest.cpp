/*
 * Checks that toggles and dropdowns answer clicks and sets from code, and report a change just
 * when the value really moves. Each test puts one control at the canvas centre, where Screen({0,
 * 0}) hits it, and gathers the raised values in a local list. The fixture makes a new canvas for
 * each test and destroys it, with its children, afterwards.
 */
#include <vector>

#include "platform/testing/EngineTest.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "UITestScene.h"

using namespace engine;
using namespace uitest;

namespace {

class ToggleDropdownTest : public engine::testing::EngineTest {
protected:
    ToggleDropdownTest() { canvas = MakeCanvas("Canvas"); }
    ~ToggleDropdownTest() override { Object::DestroyImmediate(canvas->gameObject()); }
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(ToggleDropdownTest, ToggleFlipsOnClickAndReportsOnlyChanges) {
    auto* toggle = MakeImage("Toggle", canvas)->gameObject()->AddComponent<Toggle>();
    std::vector<bool> states;
    toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
    EventSystem::Click(Screen({0, 0}));
    EventSystem::Click(Screen({0, 0}));
    toggle->set_isOn(true);  // already on: silent
    toggle->SetIsOnWithoutNotify(false);
    toggle->set_interactable(false);
    EventSystem::Click(Screen({0, 0}));
    // A new toggle is on, so the first click reports false and the second true. The silent set and
    // the click while locked add nothing.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(ToggleDropdownTest, DropdownKeepsItsValueOnAnOptionAndShowsIt) {
    auto* dropdown = MakeImage("Dropdown", canvas)->gameObject()->AddComponent<Dropdown>();
    auto* caption = MakeRect("Caption", dropdown, {80, 30})->gameObject()->AddComponent<Text>();
    // The caption covers the centre, so it is taken out of raycasts to let clicks there reach the
    // dropdown's own image.
    caption->set_raycastTarget(false);
    dropdown->set_captionText(caption);
    std::vector<int> values;
    dropdown->onValueChanged.AddListener([&](int v) { values.push_back(v); });

    dropdown->AddOptions(std::vector<std::string>{"Low", "Mid", "High"});
    EXPECT_EQ(caption->text(), "Low");
    dropdown->set_value(2);
    dropdown->set_value(7);  // clamped to the last option, which it already holds
    dropdown->set_value(-3);
    // Filling the list shows option 0 without an event, 7 clamps to the 2 already held, and -3
    // clamps to 0.
    EXPECT_EQ(values, (std::vector<int>{2, 0}));
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "Mid");

    EventSystem::Click(Screen({0, 0}));
    EXPECT_TRUE(dropdown->IsExpanded());
    EventSystem::Click(Screen({0, 0}));
    EXPECT_FALSE(dropdown->IsExpanded());

    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "");
    // Neither the silent set, opening and closing, nor the fall from 1 to 0 on clearing raised an
    // event.
    EXPECT_EQ(values, (std::vector<int>{2, 0}));
}
