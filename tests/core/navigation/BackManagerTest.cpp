/*
 * Checks how a press of Back is routed. Handlers sit on a stack: a press takes the newest one off
 * and runs it, and when none is left the last back call runs and stays in place. Presses can be
 * blocked, handlers can be tied to an owner object, and a scene load may or may not empty the
 * stack. The Escape key and on-screen back buttons lead to the same routing. Most tests record
 * which callbacks ran, in order, and compare that list with the expected one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/navigation/BackButton.h"
#include "core/navigation/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Button.h"

using namespace engine;
using ZQ::BackManager;

namespace {

class BackManagerTest : public engine::testing::EngineTest {
protected:
    // Makes a callback that adds its label to calls. The label is captured by value, as the
    // argument is gone by the time the callback runs.
    ZQ::VoidCallback Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    std::vector<std::string> calls;
};

// Two handlers and four presses: the first two presses use up the stack, and the last back call
// answers the other two because it is not popped.
TEST_F(BackManagerTest, NewestHandlerFirstThenTheLastBackCall) {
    BackManager::SetLastBackCall(Note("quit popup"));
    // The first static call is enough to create the manager; nothing has to place one in the
    // scene.
    EXPECT_TRUE(log.Contains("A New Instance of [BackManager] Created."));
    BackManager::RegisterBack(Note("older"));
    BackManager::RegisterBack(Note("newer"));
    std::vector<bool> results;
    for (int i = 0; i < 4; ++i) results.push_back(BackManager::PerformBack());
    EXPECT_EQ(calls, (std::vector<std::string>{"newer", "older", "quit popup", "quit popup"}));
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true}));
}

// One row for a press on an empty stack: whether a last call is set and enabled, what PerformBack
// returns, and how often the last call runs.
struct EmptyStackCase {
    bool lastCallSet;
    bool lastCallEnabled;
    bool result;
    int lastCalls;
};

// The result follows the enabled flag and not whether something ran: the second row has no last
// call and still gives true, the third has one and gives false.
TEST_F(BackManagerTest, EmptyStackAnswers) {
    const EmptyStackCase cases[] = {
        {true, true, true, 1},
        {false, true, true, 0},  // nothing to run, still reported as handled
        {true, false, false, 0},
    };
    for (const EmptyStackCase& c : cases) {
        // The rows share one record, so it is emptied before each.
        calls.clear();
        BackManager::SetLastBackCall(c.lastCallSet ? Note("last") : nullptr);
        BackManager::LastBackCallEnabled = c.lastCallEnabled;
        EXPECT_EQ(BackManager::PerformBack(), c.result);
        EXPECT_EQ(static_cast<int>(calls.size()), c.lastCalls);
    }
    BackManager::RemoveBack();  // nothing to pop
    EXPECT_EQ(BackManager::Instance()->BackCallsCount(), 0);
}

// While blocked, a press returns false and the screen's handler keeps its place. It runs on the
// first press after the block is lifted.
TEST_F(BackManagerTest, BlockedBackRunsOnlyTheBlockedCallAndPopsNothing) {
    BackManager::RegisterBack(Note("screen"));
    BackManager::SetCanBack(false, Note("blocked"));
    EXPECT_FALSE(BackManager::PerformBack());
    EXPECT_EQ(calls, std::vector<std::string>{"blocked"});
    EXPECT_EQ(BackManager::Instance()->BackCallsCount(), 1);

    // Leaving out the callback clears the earlier one, so "blocked" must not appear a second time.
    BackManager::SetCanBack(false);  // no blocked call any more
    EXPECT_FALSE(BackManager::PerformBack());
    BackManager::SetCanBack(true);
    EXPECT_TRUE(BackManager::PerformBack());
    EXPECT_EQ(calls, (std::vector<std::string>{"blocked", "screen"}));
}

// The handler must come off the stack before it runs. If it were popped afterwards, the copy it
// has just pushed would be removed instead. Press one pushes again and leaves a count of 1; press
// two finds asked at 2, pushes nothing and leaves 0.
TEST_F(BackManagerTest, AHandlerMayPushItselfAgain) {
    ZQ::VoidCallback askAgain;
    int asked = 0;
    askAgain = [&] {
        if (++asked < 2) BackManager::RegisterBack(askAgain);
    };
    BackManager::RegisterBack(askAgain);
    BackManager::PerformBack();
    EXPECT_EQ(BackManager::Instance()->BackCallsCount(), 1);
    BackManager::PerformBack();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(BackManager::Instance()->BackCallsCount(), 0);
}

// A handler may name an owner, and it counts only while that owner lives. One without an owner
// outlives the scene that registered it.
TEST_F(BackManagerTest, AHandlerWhoseOwnerIsGoneNeverSwallowsAPress) {
    SceneManager::AddScene("Menu", [] {});
    SceneManager::AddScene("Gameplay", [] {});
    SceneManager::LoadScene("Menu");
    BackManager::SetLastBackCall(Note("last"));
    GameObject* screen = GameObject::Create("Online screen");
    BackManager::RegisterBack(Note("owned"), screen);
    BackManager::RegisterBack(Note("unowned"));

    SceneManager::LoadScene("Gameplay");  // the stack is kept; the screen is gone
    // Both entries are still counted: the dead one is found when a press reaches it, not when its
    // owner goes.
    EXPECT_EQ(BackManager::Instance()->BackCallsCount(), 2);
    EXPECT_TRUE(BackManager::PerformBack());
    EXPECT_EQ(calls, std::vector<std::string>{"unowned"});
    EXPECT_TRUE(BackManager::PerformBack());  // the gone screen's handler is dropped, the press goes on
    EXPECT_EQ(calls, (std::vector<std::string>{"unowned", "last"}));
    EXPECT_EQ(BackManager::Instance()->BackCallsCount(), 0);

    // The same rule for an owner destroyed by hand, with the dead handler on top: a single press
    // must pass over it and run the live one beneath.
    GameObject* popup = GameObject::Create("Popup");
    BackManager::RegisterBack(Note("live"));
    BackManager::RegisterBack(Note("gone"), popup);
    Object::DestroyImmediate(popup);
    EXPECT_TRUE(BackManager::PerformBack());
    EXPECT_EQ(calls.back(), "live");
}

// After Init, a load that replaces the scenes drops their handlers, while an additive load keeps
// them. The last back call survives both, so a press on the emptied stack still has an answer.
TEST_F(BackManagerTest, InitEmptiesTheStackOnLoadsThatReplaceTheScenes) {
    SceneManager::AddScene("A", [] {});
    SceneManager::AddScene("B", [] {});
    SceneManager::LoadScene("A");
    BackManager::Init(Note("last"), true, true);
    BackManager::RegisterBack(Note("a"));
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    EXPECT_EQ(BackManager::Instance()->BackCallsCount(), 1);
    SceneManager::LoadScene("B");
    EXPECT_EQ(BackManager::Instance()->BackCallsCount(), 0);
    BackManager::PerformBack();
    EXPECT_EQ(calls, std::vector<std::string>{"last"});
}

// The key is down for three frames but gives one call, so it is the moment of pressing that
// counts.
TEST_F(BackManagerTest, EscapeKeyPressesOnceWhileHeld) {
    BackManager::SetLastBackCall(Note("back"));
    Input::PressKey(KeyCode::Escape);
    Step(3);
    Input::ReleaseKey(KeyCode::Escape);
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{"back"});
}

// Adding a BackButton beside a Button is all the wiring needed for a click to press Back.
TEST_F(BackManagerTest, BackButtonsPressBackAndAButtonlessOneLogs) {
    BackManager::SetLastBackCall(Note("back"));
    GameObject* withButton = GameObject::Create("Close");
    auto* button = withButton->AddComponent<Button>();
    withButton->AddComponent<ZQ::BackButton>();
    button->onClick.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"back"});

    GameObject::Create("Label")->AddComponent<ZQ::BackButton>();
    ASSERT_TRUE(log.Contains("[BackButton]: No button attached to this game object."));
    // The message is a plain log entry and carries the object's name, which tells a maintainer
    // which object lacks its button.
    for (const LogEntry& e : log.Entries())
        if (e.message == "[BackButton]: No button attached to this game object.") {
            EXPECT_EQ(e.type, LogType::Log);
            EXPECT_EQ(e.context, "Label");
        }
}

// The extra manager may share its object with other components, so it removes itself and leaves
// the object standing. The first instance stays in charge.
TEST_F(BackManagerTest, ASecondManagerRemovesItsComponentOnly) {
    BackManager* live = BackManager::Instance();
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<BackManager>();
    Step();
    EXPECT_EQ(other->GetComponent<BackManager>(), nullptr);
    EXPECT_NE(GameObject::Find("Other"), nullptr);
    EXPECT_EQ(BackManager::Instance(), live);
}

}  // namespace
