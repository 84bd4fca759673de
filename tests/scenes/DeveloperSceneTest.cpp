/*
 * Loads the Developer scene as a whole and works its tools the way a developer would, by key
 * presses and panel buttons. Each test starts from a freshly loaded scene, finds the tool it needs
 * by type and checks the effect on the world: cars present, active cameras, cash. Time is stepped
 * between an action and its check, so that the scene can respond.
 */
#include <gtest/gtest.h>

#include "core/devtools/SwitchCar.h"
#include "core/devtools/TestingPanel.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/testing/EngineTest.h"
#include "player/character/CharacterController.h"
#include "player/enterexit/EnterExitCar.h"
#include "scenes/GameScenes.h"

using namespace engine;

namespace {

class DeveloperSceneTest : public engine::testing::EngineTest {
protected:
    // The destructor runs after the test's teardown, so physics state is reset last and does not
    // carry over into the next test.
    ~DeveloperSceneTest() override { Physics::ResetForTests(); }
    void SetUp() override {
        // Scenes must be registered before one can be loaded by name.
        ZQ::Scenes::RegisterGameScenes();
        SceneManager::LoadScene("Developer");
        Step();
    }
    // The key is down for exactly one step, and the half second after the release gives the swap
    // time to finish.
    void Tap(KeyCode key) {
        Input::PressKey(key);
        Step();
        Input::ReleaseKey(key);
        StepSeconds(0.5f);
    }
    // Counts cars by their enter and exit component, whatever they are called.
    static int DrivableCars() { return static_cast<int>(Object::FindObjectsOfType<EnterExitCar>().size()); }
};

// The scene is not in the build order; it opens by name, with the profile loaded on the way.
TEST_F(DeveloperSceneTest, OpensByNameOutsideTheBuildOrder) {
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Developer");
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Developer"), 4);
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Nowhere"), -1);
    EXPECT_NE(PlayerDataManager::Data, nullptr);
}

TEST_F(DeveloperSceneTest, RAndTSwapTheStreetCarTwice) {
    auto* swap = Object::FindObjectOfType<SwitchCar>();
    ASSERT_NE(swap, nullptr);
    ASSERT_TRUE(swap->Character);
    // The second round starts from what T left behind, which shows that a swap back leaves
    // everything ready for another.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Tap(KeyCode::R);
        ASSERT_TRUE(swap->driving);
        ASSERT_TRUE(swap->npcCar);
        EXPECT_EQ(swap->npcCar->name(), "StreetCar");
        // The street car is hidden and kept, not destroyed, so that T can bring back the same
        // object.
        EXPECT_FALSE(swap->npcCar->activeSelf());
        EXPECT_EQ(DrivableCars(), 1);
        EXPECT_FALSE(swap->Character->activeSelf());
        EXPECT_TRUE(swap->CarCamera->activeSelf());
        Tap(KeyCode::T);
        EXPECT_FALSE(swap->driving);
        EXPECT_TRUE(swap->npcCar->activeSelf());
        EXPECT_EQ(DrivableCars(), 0);
        EXPECT_TRUE(swap->Character->activeSelf());
        EXPECT_FALSE(swap->CarCamera->activeSelf());
    }
}

TEST_F(DeveloperSceneTest, ThePanelAddsCashAndSummonsACarOnlyWhereTheWayIsClear) {
    auto* panel = Object::FindObjectOfType<TestingPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->CarDropdown->options().size(), 3u);
    EXPECT_EQ(panel->CarDropdown->captionText()->text(), panel->Cars[0]->name());
    panel->OpenButton->onClick.Invoke();
    EXPECT_TRUE(panel->PanelContainer->activeSelf());
    EXPECT_TRUE(panel->GRS->enabled());

    // Compared as a difference, so the test does not depend on the amount in the loaded profile.
    const int cash = PlayerDataManager::Data->Stats.Cash;
    panel->CashIncrementInput->set_text("100");
    panel->CashIncrementButton->onClick.Invoke();
    EXPECT_EQ(PlayerDataManager::Data->Stats.Cash, cash + 100);

    auto* character = ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get();
    ASSERT_NE(character, nullptr);
    StepSeconds(0.5f);
    panel->CarSummonButton->onClick.Invoke();
    Step();
    ASSERT_EQ(DrivableCars(), 1);
    // The car should appear 4 units from the character along world Z; the tolerance of 0.5 leaves
    // room for it to settle.
    const Vector3 expected = character->transform()->position() + Vector3(0, 0, 4);
    EXPECT_LT(Vector3::Distance(Object::FindObjectOfType<EnterExitCar>()->transform()->position(), expected), 0.5f);
    // The summoned car now stands in the way.
    StepSeconds(0.5f);
    // The press aims at the same spot again, and the refusal shows as a count that stays at 1.
    panel->CarSummonButton->onClick.Invoke();
    Step();
    EXPECT_EQ(DrivableCars(), 1);
}

}  // namespace
