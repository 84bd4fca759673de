// Whole runs of the game into the gameplay scene: free play after the story, and the story's
// first start.
#include <cstdio>
#include <string>
#include <vector>

#include "core/profile/PlayerDataManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"
#include "platform/testing/GameProcess.h"

using engine::testing::GameProcess;

namespace {

struct Seen {
    float x = 0, y = 0, z = 0, yaw = 0;
    std::string state;
};

// The player line of a screen: "player "NAME" at (x, y, z) facing yaw STATE".
bool Player(const std::string& screen, Seen& seen) {
    const size_t at = screen.find("\" at (");
    if (screen.find("player \"") == std::string::npos || at == std::string::npos) return false;
    char state[16] = {};
    if (std::sscanf(screen.c_str() + at, "\" at (%f, %f, %f) facing %f %15s", &seen.x, &seen.y, &seen.z, &seen.yaw,
                    state) != 5)
        return false;
    seen.state = state;
    return true;
}

class GameplayRunTest : public engine::testing::EngineTest {
protected:
    GameProcess game{GAME_EXECUTABLE, TempDir() / "data"};

    std::vector<std::string> Run(const std::string& script, const std::vector<std::string>& extra = {}) {
        const GameProcess::Result result = game.Run(script, extra);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return GameProcess::Screens(result.out);
    }
};

constexpr const char* kFreePlay =
    "when-visible \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
    "0.1 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
    "0.5 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
    "when-scene Gameplay\n";

// Free play: the character stands at spawn point 0 in the saved look; the joystick walks it,
// sprint (a toggle) runs it faster, and with sprint off letting go stops it.
TEST_F(GameplayRunTest, FreePlayWalksAndSprintsTheCharacterFromSpawnPointZero) {
    const auto screens = Run(std::string(kFreePlay) +
                                 "1 dump\n"
                                 "1.5 joystick Main-Joystick 0 1\n"
                                 "3.5 dump\n"
                                 "3.5 button Sprint\n"
                                 "5.5 dump\n"
                                 "5.5 button Sprint\n"
                                 "5.5 joystick Main-Joystick 0 0\n"
                                 "6.5 dump\n"
                                 "7 dump\n"
                                 "7 quit\n",
                             {"--finish-story"});
    ASSERT_EQ(screens.size(), 5u);
    Seen start, walked, sprinted, stopped, still;
    ASSERT_TRUE(Player(screens[0], start)) << screens[0];
    ASSERT_TRUE(Player(screens[1], walked)) << screens[1];
    ASSERT_TRUE(Player(screens[2], sprinted)) << screens[2];
    ASSERT_TRUE(Player(screens[3], stopped)) << screens[3];
    ASSERT_TRUE(Player(screens[4], still)) << screens[4];
    EXPECT_NE(screens[0].find("player \"YOU_Vozudi-Shooter(Clone)\""), std::string::npos) << screens[0];
    // Spawn point 0 of the district: the west sidewalk of the main street, facing the road.
    EXPECT_NEAR(start.x, -5.6f, 0.05f);
    EXPECT_NEAR(start.z, -16.0f, 0.05f);
    EXPECT_NEAR(start.yaw, 90.0f, 0.5f);
    EXPECT_EQ(start.state, "on");
    // The first-run look: the outfit's separates, shoes and hair.
    EXPECT_NE(screens[0].find("look v_bottoms_1 v_shoes_0 v_hair_0\n"), std::string::npos) << screens[0];
    const float walk = walked.z - start.z;
    const float sprint = sprinted.z - walked.z;
    EXPECT_GT(walk, 3.0f);
    EXPECT_GT(sprint, walk * 1.2f);
    EXPECT_NEAR(still.z, stopped.z, 0.05f);
}

// A first run that chose a language enters the gameplay with the story: free play hidden for the
// first cutscene, and no player character.
TEST_F(GameplayRunTest, TheStoryStartCreatesNoCharacter) {
    const auto screens = Run(
        "when-visible \"Start-Up Canvas/LanguagePanel/ArabicBttn\"\n"
        "0.5 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\n"
        "when-scene Gameplay\n0 dump\n1 dump\n1 quit\n");
    ASSERT_EQ(screens.size(), 2u);
    for (const std::string& screen : screens) EXPECT_EQ(screen.find("player \""), std::string::npos) << screen;
    // On arrival the HUD is still there; three frames later the cutscene has hidden it.
    EXPECT_NE(screens[0].find("button \"Gameplay Canvas/SettingsBttn\""), std::string::npos) << screens[0];
    EXPECT_EQ(screens[1].find("Gameplay Canvas"), std::string::npos) << screens[1];
}

}  // namespace
