// Whole runs of the game on foot with weapons: free play with every weapon owned, the pistol
// chosen on the weapon switcher, aimed shots, a reload and the ammunition kept for the next run;
// and the shoot button without a weapon, which punches.
#include <string>
#include <vector>

#include "SampleScript.h"
#include "platform/testing/EngineTest.h"
#include "platform/testing/GameProcess.h"

using engine::testing::GameProcess;

namespace {

class ShootingRunTest : public engine::testing::EngineTest {
protected:
    GameProcess game{GAME_EXECUTABLE, TempDir() / "data"};

    std::vector<std::string> Run(const std::string& script, const std::vector<std::string>& extra = {}) {
        const GameProcess::Result result = game.Run(script, extra);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return GameProcess::Screens(result.out);
    }
    static bool Has(const std::string& screen, const std::string& line) {
        return screen.find(line + "\n") != std::string::npos;
    }
};

constexpr const char* kTakePistol =
    "1 click \"Gameplay HUD/CharacterControls/WeaponSwitcher/SwitcherBttn\"\n"
    "1.5 click \"Gameplay HUD/WeaponSwitcherPanel/SwitcherRoot/Slot-Pistol\"\n";
constexpr const char* kAmmo = "  text \"Gameplay HUD/ShooterBttns/AmmoText\": ";

// The pistol comes with the store's 36 shots: a full clip of 12 and 24 in reserve. Shoot held
// for 0.8 s while aiming fires three bullets (one each 0.3 s); a reload fills the clip from the
// reserve, and the next run's pistol starts from what was saved: 12 in the clip, 21 behind it.
TEST_F(ShootingRunTest, AimedShotsSpendTheClipAndTheReloadedAmmoIsKeptForTheNextRun) {
    const auto screens = Run(std::string(kFreePlay) + kTakePistol +
                                 "2.5 dump\n"
                                 "2.6 button Aim\n"
                                 "3 button-down Shoot\n"
                                 "3.05 dump\n"
                                 "3.8 button-up Shoot\n"
                                 "4 dump\n"
                                 "4.2 button Reload\n"
                                 "4.5 dump\n"
                                 "5 quit\n",
                             {"--finish-story", "--own-weapons"});
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_TRUE(Has(screens[0], std::string(kAmmo) + "12 / 24")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "holding \"weapon_pistol\"")) << screens[0];
    EXPECT_TRUE(Has(screens[1], "projectiles 1")) << screens[1];
    EXPECT_TRUE(Has(screens[1], std::string(kAmmo) + "11 / 24")) << screens[1];
    EXPECT_TRUE(Has(screens[2], std::string(kAmmo) + "9 / 24")) << screens[2];
    EXPECT_TRUE(Has(screens[3], std::string(kAmmo) + "12 / 21")) << screens[3];
    EXPECT_NE(game.ReadFile("analytics.jsonl").find("\"btn_Shoot_Right\""), std::string::npos);

    // The rating popup asks on the first visit only.
    const auto next = Run(std::string("when-visible \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
                                      "0.5 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
                                      "when-scene Gameplay\n") +
                          kTakePistol + "2.5 dump\n3 quit\n");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_TRUE(Has(next[0], std::string(kAmmo) + "12 / 21")) << next[0];
}

// Without a weapon the shoot button throws a punch: the blow shows for its half second, is over
// a second later, and analytics hears "btn_paunch_Right".
TEST_F(ShootingRunTest, UnarmedShootPunches) {
    const auto screens = Run(std::string(kFreePlay) +
                                 "1 button Shoot\n"
                                 "1.2 dump\n"
                                 "2.5 dump\n"
                                 "3 quit\n",
                             {"--finish-story"});
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(Has(screens[0], "attacking")) << screens[0];
    EXPECT_EQ(screens[0].find("holding \""), std::string::npos) << screens[0];
    EXPECT_FALSE(Has(screens[1], "attacking")) << screens[1];
    EXPECT_NE(game.ReadFile("analytics.jsonl").find("\"btn_paunch_Right\""), std::string::npos);
    EXPECT_EQ(game.ReadFile("analytics.jsonl").find("\"btn_Shoot_"), std::string::npos);
}

}  // namespace
