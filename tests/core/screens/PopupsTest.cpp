/*
 * Checks the Popups dialog together with BackManager's stack of back handlers. Showing a popup
 * pushes a handler, and the buttons close the popup by performing a back rather than by hiding it
 * directly, so whatever lies on top of the stack decides what a press does. The fixture wires a
 * whole popup by hand, and its callbacks record labels in a shared list. The tests press each
 * button, then disturb the stack with replaced popups, extra handlers and a block on going back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/navigation/BackManager.h"
#include "core/screens/Popups.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/testing/EngineTest.h"

using namespace engine;
using ZQ::BackManager;

namespace {

class PopupsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        GameObject* root = GameObject::Create("Popups");
        root->SetActive(false);  // wired before it wakes, as a scene is built
        popups = root->AddComponent<Popups>();
        GameObject* container = Child("Container", root);
        popups->UIContainer = container;
        popups->Title = Child("Title", container)->AddComponent<Text>();
        popups->Message = Child("Message", container)->AddComponent<Text>();
        popups->TwoBttnsGroup = Child("Two", container);
        popups->OkBttn = Child("Ok", popups->TwoBttnsGroup)->AddComponent<Button>();
        popups->OkBttnText = Child("OkText", popups->OkBttn->gameObject())->AddComponent<Text>();
        popups->CancelBttn = Child("Cancel", popups->TwoBttnsGroup)->AddComponent<Button>();
        popups->CancelBttnText = Child("CancelText", popups->CancelBttn->gameObject())->AddComponent<Text>();
        popups->SingleBttnGroup = Child("One", container);
        popups->SingleBttn = Child("Single", popups->SingleBttnGroup)->AddComponent<Button>();
        popups->SingleBttnText = Child("SingleText", popups->SingleBttn->gameObject())->AddComponent<Text>();
        popups->BackBackBttn = Child("Background", container)->AddComponent<Button>();
        popups->PopUpIcon = Child("Icon", container)->AddComponent<Image>();
        root->SetActive(true);
    }
    static GameObject* Child(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        return go;
    }
    ZQ::VoidCallback Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    void ShowTwo() { popups->ShowPopup("Quit", "Leave the game?", Note("ok"), Note("cancel"), "Yes", "No"); }
    void ShowOne() { popups->ShowSingleBttnPopup("Reward", "You got 100 cash", Note("submit"), "Collect"); }
    bool Open() const { return popups->UIContainer->activeSelf(); }

    Popups* popups = nullptr;
    std::vector<std::string> calls;
};

enum class Press { Ok, Cancel, Single, Background, BackKey };

// One press on a freshly shown popup: whether it ends up hidden and exactly which labels were
// recorded, in order.
struct PressCase {
    bool twoButtons;
    Press press;
    bool closes;
    std::vector<std::string> calls;
};

// Every button and the back key on both kinds of popup. A one-button popup carries no
// callbacks of the two-button popup shown before it.
TEST_F(PopupsTest, ButtonAndBackKeyMatrix) {
    // The uneven rows matter most. The background of a two-button popup runs the cancel callback
    // but leaves it open, whereas the back key closes it and runs neither callback. On a
    // one-button popup the back key counts as a submit.
    const PressCase cases[] = {
        {true, Press::Ok, true, {"ok"}},
        {true, Press::Cancel, true, {"cancel"}},
        {true, Press::Background, false, {"cancel"}},
        {true, Press::BackKey, true, {}},
        {false, Press::Single, true, {"submit"}},
        {false, Press::BackKey, true, {"submit"}},
        {false, Press::Background, false, {}},
    };
    for (const PressCase& c : cases) {
        const std::string name = std::string(c.twoButtons ? "two" : "one") + "/" + std::to_string(static_cast<int>(c.press));
        ShowTwo();
        // Closes the popup through its own handler, so the stack holds nothing from it when the
        // popup under test is shown.
        BackManager::PerformBack();  // a two-button popup came first each time
        calls.clear();
        c.twoButtons ? ShowTwo() : ShowOne();
        EXPECT_EQ(popups->TwoBttnsGroup->activeSelf(), c.twoButtons) << name;
        EXPECT_EQ(popups->SingleBttnGroup->activeSelf(), !c.twoButtons) << name;
        switch (c.press) {
            case Press::Ok: popups->OkBttn->onClick.Invoke(); break;
            case Press::Cancel: popups->CancelBttn->onClick.Invoke(); break;
            case Press::Single: popups->SingleBttn->onClick.Invoke(); break;
            case Press::Background: popups->BackBackBttn->onClick.Invoke(); break;
            case Press::BackKey:
                // The key is noticed during a frame, hence the step between press and release.
                // Releasing it keeps it from being held down in the next row.
                Input::PressKey(KeyCode::Escape);
                Step();
                Input::ReleaseKey(KeyCode::Escape);
                break;
        }
        EXPECT_EQ(!Open(), c.closes) << name;
        EXPECT_EQ(calls, c.calls) << name;
        // A background press switches that button off, and the next show switches it on again: the
        // background row for two buttons is followed by a back key row that expects it
        // interactable.
        EXPECT_EQ(popups->BackBackBttn->interactable(), c.press != Press::Background) << name;
        // The background rows leave the popup open. Closing it here keeps its handler from being
        // carried into the next row.
        if (Open()) BackManager::PerformBack();
    }
}

TEST_F(PopupsTest, ButtonsDoNothingWhileThePopupIsHidden) {
    ShowTwo();
    popups->OkBttn->onClick.Invoke();
    calls.clear();
    // The last call runs when a back finds the stack empty, so it would give away any hidden
    // button that still performed a back.
    BackManager::SetLastBackCall(Note("last"));
    for (Button* b : {popups->OkBttn.get(), popups->CancelBttn.get(), popups->SingleBttn.get(), popups->BackBackBttn.get()})
        b->onClick.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(BackManager::Instance()->BackCallsCount(), 0);
}

TEST_F(PopupsTest, TextsAndIcon) {
    Sprite cash("Icons/Cash", "Cash", 64, 64);
    popups->ShowSingleBttnPopup("Ad", "Watch to win", nullptr, "Watch", &cash);
    EXPECT_EQ(popups->Title->text(), "Ad");
    EXPECT_EQ(popups->Message->text(), "Watch to win");
    EXPECT_EQ(popups->SingleBttnText->text(), "Watch");
    EXPECT_TRUE(popups->PopUpIcon->gameObject()->activeSelf());
    EXPECT_EQ(popups->PopUpIcon->sprite(), &cash);
    ShowTwo();
    // ShowTwo passes no icon, so the icon of the popup before it must be hidden and not carried
    // over.
    EXPECT_FALSE(popups->PopUpIcon->gameObject()->activeSelf());
    EXPECT_EQ(popups->OkBttnText->text(), "Yes");
    EXPECT_EQ(popups->CancelBttnText->text(), "No");
    EXPECT_EQ(popups->ShowPopup("Again", "", nullptr, nullptr, "", "", &cash), popups);
    EXPECT_TRUE(popups->PopUpIcon->gameObject()->activeSelf());
}

TEST_F(PopupsTest, SecondPopupReplacesTheFirstAndLeavesItsHandlerBehind) {
    // Its handler stays on the stack when ShowTwo replaces the content, because showing a popup
    // pushes a new handler without removing the old one.
    popups->ShowPopup("First", "", Note("first ok"), nullptr, "", "");
    ShowTwo();
    EXPECT_EQ(popups->Title->text(), "Quit");
    popups->OkBttn->onClick.Invoke();
    EXPECT_FALSE(Open());
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
    BackManager::SetLastBackCall(Note("last"));
    BackManager::PerformBack();  // the first popup's handler, against the hidden popup
    // The leftover handler used up the back before this one without any visible effect. Only now
    // is the stack empty, so "last" is recorded here.
    BackManager::PerformBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "last"}));
}

TEST_F(PopupsTest, AHandlerPushedAboveThePopupIsPoppedByItsButtons) {
    ShowTwo();
    BackManager::RegisterBack(Note("screen"));
    // The press pops "screen" from the top before running its own callback. The popup's handler is
    // still underneath, so the popup stays open.
    popups->CancelBttn->onClick.Invoke();
    EXPECT_TRUE(Open());
    EXPECT_EQ(calls, (std::vector<std::string>{"screen", "cancel"}));
}

TEST_F(PopupsTest, WhileBackIsBlockedTheCallbacksRunButThePopupStays) {
    ShowTwo();
    BackManager::SetCanBack(false);
    popups->OkBttn->onClick.Invoke();
    EXPECT_TRUE(Open());
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
    // Going back is allowed for a moment so that the second popup is shown under normal
    // conditions, then blocked again before its button is pressed.
    BackManager::SetCanBack(true);
    ShowOne();
    BackManager::SetCanBack(false);
    popups->SingleBttn->onClick.Invoke();
    EXPECT_TRUE(Open());
    // The single button's callback runs as part of the back, so the block holds it up and "submit"
    // is missing. The OK callback above ran because its button calls it apart from the back.
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
}

}  // namespace
