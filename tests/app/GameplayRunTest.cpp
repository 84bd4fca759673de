// Whole runs of the game into the gameplay scene: free play after the story, and the story's
// first start.
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SampleScript.h"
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

// The line of a screen that starts with `what`: `what "NAME" at (x, y, z) facing yaw [STATE]`.
bool Line(const std::string& screen, const char* what, Seen& seen) {
    const size_t line = screen.find(std::string(what) + " \"");
    const size_t at = line == std::string::npos ? line : screen.find("\" at (", line);
    if (at == std::string::npos) return false;
    const std::string rest = screen.substr(at, screen.find('\n', at) - at);
    char state[16] = {};
    if (std::sscanf(rest.c_str(), "\" at (%f, %f, %f) facing %f %15s", &seen.x, &seen.y, &seen.z, &seen.yaw, state) < 4)
        return false;
    seen.state = state;
    return true;
}
bool Player(const std::string& screen, Seen& seen) { return Line(screen, "player", seen); }
bool Car(const std::string& screen, Seen& seen) { return Line(screen, "car", seen); }

class GameplayRunTest : public engine::testing::EngineTest {
protected:
    GameProcess game{GAME_EXECUTABLE, TempDir() / "data"};

    std::vector<std::string> Run(const std::string& script, const std::vector<std::string>& extra = {}) {
        const GameProcess::Result result = game.Run(script, extra);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return GameProcess::Screens(result.out);
    }
};

// Free play: the character stands at spawn point 0 in the saved look with the camera behind it;
// the touch pad turns the camera north along the sidewalk, the joystick walks the character the
// way the camera looks, sprint (a toggle) runs it faster, and with sprint off letting go stops it.
// The camera follows it all the way.
TEST_F(GameplayRunTest, FreePlayWalksAndSprintsTheCharacterFromSpawnPointZero) {
    const auto screens = Run(std::string(kFreePlay) +
                                 "1 dump\n"
                                 "1 axis TouchPad-X -1\n"
                                 "3 axis TouchPad-X 0\n"
                                 "3.5 dump\n"
                                 "3.5 joystick Main-Joystick 0 1\n"
                                 "5.5 dump\n"
                                 "5.5 button Sprint\n"
                                 "7.5 dump\n"
                                 "7.5 button Sprint\n"
                                 "7.5 joystick Main-Joystick 0 0\n"
                                 "8.5 dump\n"
                                 "9 dump\n"
                                 "9 quit\n",
                             {"--finish-story"});
    ASSERT_EQ(screens.size(), 6u);
    Seen players[6], cameras[6];
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(Player(screens[i], players[i])) << screens[i];
        ASSERT_TRUE(Line(screens[i], "camera", cameras[i])) << screens[i];
    }
    const Seen &start = players[0], &turned = players[1], &walked = players[2], &sprinted = players[3],
               &stopped = players[4], &still = players[5];
    EXPECT_NE(screens[0].find("player \"YOU_Vozudi-Shooter(Clone)\""), std::string::npos) << screens[0];
    // Spawn point 0 of the district: the west sidewalk of the main street, facing the road.
    EXPECT_NEAR(start.x, -5.6f, 0.05f);
    EXPECT_NEAR(start.z, -16.0f, 0.05f);
    EXPECT_NEAR(start.yaw, 90.0f, 0.5f);
    EXPECT_EQ(start.state, "on");
    // The first-run look: top, bottoms, shoes and hair.
    EXPECT_NE(screens[0].find("look v_top_5 v_bottoms_1 v_shoes_0 v_hair_0\n"), std::string::npos) << screens[0];
    // The camera takes the character's heading and stands behind it; the touch pad turns it north.
    EXPECT_NEAR(cameras[0].yaw, 90.0f, 0.5f);
    EXPECT_NEAR(cameras[1].yaw, 0.0f, 0.5f);
    EXPECT_NEAR(turned.x, start.x, 0.05f);
    EXPECT_NEAR(turned.z, start.z, 0.05f);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Seen& p = players[i];
        const float behind = i == 0 ? p.x - cameras[i].x : p.z - cameras[i].z;
        EXPECT_GT(behind, 3.0f);
        EXPECT_LT(behind, 4.0f);
        EXPECT_GT(cameras[i].y - p.y, 1.5f);
    }
    // Walked and sprinted north along the sidewalk, the way the camera looks.
    const float walk = walked.z - turned.z;
    const float sprint = sprinted.z - walked.z;
    EXPECT_GT(walk, 3.0f);
    EXPECT_GT(sprint, walk * 1.2f);
    EXPECT_NEAR(sprinted.x, start.x, 0.2f);
    EXPECT_NEAR(sprinted.yaw, 0.0f, 1.0f);
    EXPECT_NEAR(still.z, stopped.z, 0.05f);
}

// The enter button shows by the parked car and seats the character; gas and steering drive
// the car; the exit button puts the character back on foot at the get-out point.
TEST_F(GameplayRunTest, TheParkedCarIsEnteredDrivenAndLeft) {
    const auto screens = Run(std::string(kFreePlay) +
                                 "1.2 joystick Main-Joystick 0 1\n"
                                 "1.6 joystick Main-Joystick 0 0\n"
                                 "when-visible \"Gameplay HUD/EnterCarBttn\"\n"
                                 "0 dump\n"
                                 "0.1 button Get-In\n"
                                 "when-visible \"Gameplay HUD/ExitCarBttnHolder/ExitCarBttn\"\n"
                                 "0 dump\n"
                                 "1.2 button-down Gas\n"
                                 "2.2 button-down Steer-Right\n"
                                 "3.2 button-up Gas\n"
                                 "3.2 button-up Steer-Right\n"
                                 "3.2 button-down Brake\n"
                                 "5 button-up Brake\n"
                                 "5 dump\n"
                                 "5.2 button Exit-Car\n"
                                 "6 dump\n"
                                 "6 quit\n",
                             {"--finish-story"});
    ASSERT_EQ(screens.size(), 4u);
    Seen near, parked, seated, drivenCar, out, left;
    ASSERT_TRUE(Player(screens[0], near) && Car(screens[0], parked)) << screens[0];
    EXPECT_NE(screens[0].find("button \"Gameplay HUD/EnterCarBttn\""), std::string::npos) << screens[0];
    EXPECT_EQ(parked.state, "parked");
    ASSERT_TRUE(Player(screens[1], seated)) << screens[1];
    EXPECT_EQ(seated.state, "in");
    EXPECT_NE(screens[1].find("button \"Gameplay HUD/ExitCarBttnHolder/ExitCarBttn\""), std::string::npos) << screens[1];
    EXPECT_EQ(screens[1].find("EnterCarBttn"), std::string::npos) << screens[1];
    ASSERT_TRUE(Car(screens[2], drivenCar)) << screens[2];
    EXPECT_EQ(drivenCar.state, "driven");
    EXPECT_GT(drivenCar.z - parked.z, 5.0f);  // forward along the street
    // Turned right; the junction's traffic may knock it a little further round than a quarter.
    EXPECT_GT(drivenCar.yaw, 1.0f);
    EXPECT_LT(drivenCar.yaw, 135.0f) << screens[2];
    ASSERT_TRUE(Player(screens[3], out) && Car(screens[3], left)) << screens[3];
    EXPECT_EQ(out.state, "on");
    EXPECT_EQ(left.state, "parked");
    // The driver's side: to the car's left, about 1.7 m from its middle.
    const float pi = 3.14159265f;
    const float rightX = std::cos(left.yaw * pi / 180.0f), rightZ = -std::sin(left.yaw * pi / 180.0f);
    const float side = (out.x - left.x) * rightX + (out.z - left.z) * rightZ;
    EXPECT_LT(side, -1.0f) << screens[3];
    EXPECT_NE(
        game.ReadFile("analytics.jsonl").find(R"js("get_in_car","parameters":{"car_name":"YOU_Car-01(Clone)"})js"),
        std::string::npos);
}

// A script drives by waypoints: drive-to steers and holds the speed with the touch buttons,
// when-near waits for the car to arrive. Up to the central junction, then left into the cross
// street; the waits on a log line and on the screen hold on the get-in and on the way out.
TEST_F(GameplayRunTest, AScriptDrivesTheCarByWaypointsAndWaitsOnPlacesLogLinesAndTheScreen) {
    const auto screens = Run(std::string(kFreePlay) +
                             "1.2 joystick Main-Joystick 0 1\n1.6 joystick Main-Joystick 0 0\n"
                             "when-visible \"Gameplay HUD/EnterCarBttn\"\n0.1 button Get-In\n"
                             "when-log GetInRPC::\n0 dump\n"
                             "when-visible \"Gameplay HUD/ExitCarBttnHolder/ExitCarBttn\"\n0.5 drive-to -2 0 25\n"
                             "when-near player -2 0 2\n0 dump\n0 drive-to -40 3 20\n"
                             "when-near player -40 3 4\n0 dump\n0 drive-off\n0 button-down Brake\n2 button Exit-Car\n"
                             "when-dump \" on foot\"\n0 dump\n0 quit\n",
                             {"--finish-story"});
    ASSERT_EQ(screens.size(), 4u);
    Seen car;
    ASSERT_TRUE(Car(screens[0], car));
    EXPECT_EQ(car.state, "driven");
    ASSERT_TRUE(Car(screens[1], car));
    EXPECT_LE(std::hypot(car.x + 2.0f, car.z), 2.0f);
    EXPECT_LT(std::min(car.yaw, 360.0f - car.yaw), 30.0f) << "facing north, up the main street";
    ASSERT_TRUE(Car(screens[2], car));
    EXPECT_LE(std::hypot(car.x + 40.0f, car.z - 3.0f), 4.0f);
    EXPECT_NEAR(car.yaw, 270.0f, 30.0f) << "facing west, along the cross street";
    // The driver let go of gas and steering: braked to a stop, the character gets out by the car.
    Seen stopped, player;
    ASSERT_TRUE(Car(screens[3], stopped));
    ASSERT_TRUE(Player(screens[3], player));
    EXPECT_EQ(player.state, "on");
    EXPECT_LT(std::hypot(stopped.x - car.x, stopped.z - car.z), 12.0f);
    EXPECT_LT(std::hypot(stopped.x - player.x, stopped.z - player.z), 4.0f);
}

// The HUD follows the mode: on foot the character's and the shooter's buttons; in the car the
// car's controls and the dashboard, whose speed text rises as the car pulls away and whose gear
// text shows, and none of the character's; back on foot the character's buttons return.
TEST_F(GameplayRunTest, TheHudSwitchesToTheDashboardInTheCarAndBackOnFoot) {
    const auto screens = Run(std::string(kFreePlay) +
                                 "1 dump\n"
                                 "1.2 joystick Main-Joystick 0 1\n"
                                 "1.6 joystick Main-Joystick 0 0\n"
                                 "when-visible \"Gameplay HUD/EnterCarBttn\"\n"
                                 "0.1 button Get-In\n"
                                 "when-visible \"Gameplay HUD/ExitCarBttnHolder/ExitCarBttn\"\n"
                                 "1.2 button-down Gas\n"
                                 "1.7 dump\n"
                                 "2.7 dump\n"
                                 "2.7 button-up Gas\n"
                                 "2.7 button-down Brake\n"
                                 "4.5 button-up Brake\n"
                                 "4.6 button Exit-Car\n"
                                 "5.6 dump\n"
                                 "5.6 quit\n",
                             {"--finish-story"});
    ASSERT_EQ(screens.size(), 4u);
    // (Back on foot the shooter's buttons wait for a weapon in hand.)
    const char* onFoot[] = {"CharacterControls/JumpBttn", "CharacterControls/SprintBttn"};
    const char* inCar[] = {"CarControls/GasBttn", "CarSharedUI/Dashboard/SpeedTxt", "CarSharedUI/Dashboard/GearTxt"};
    EXPECT_NE(screens[0].find("ShooterBttns/ShootBttn"), std::string::npos) << screens[0];
    for (const size_t i : {size_t{0}, size_t{3}}) {
        for (const char* part : onFoot) EXPECT_NE(screens[i].find(part), std::string::npos) << part << screens[i];
        for (const char* part : inCar) EXPECT_EQ(screens[i].find(part), std::string::npos) << part << screens[i];
    }
    int speeds[2] = {-1, -1};
    for (const size_t i : {size_t{1}, size_t{2}}) {
        for (const char* part : inCar) EXPECT_NE(screens[i].find(part), std::string::npos) << part << screens[i];
        for (const char* part : onFoot) EXPECT_EQ(screens[i].find(part), std::string::npos) << part << screens[i];
        const std::string key = "Dashboard/SpeedTxt\": ";
        const size_t at = screens[i].find(key);
        ASSERT_NE(at, std::string::npos) << screens[i];
        speeds[i - 1] = std::atoi(screens[i].c_str() + at + key.size());
    }
    EXPECT_GT(speeds[0], 0);
    EXPECT_GT(speeds[1], speeds[0]);  // the text follows the speed
}

// A crash into a building at speed, again and again (back off, drive in with nitro), wears the
// car through smoke at half health and fire at a quarter to its explosion: the car goes, the
// wreck stays, and the player, who sat in it, is put back on foot.
TEST_F(GameplayRunTest, CrashesIntoABuildingWearTheCarThroughSmokeAndFireToItsWreck) {
    // Round to the east, off the kerb and head-on into the face of the south-east block with
    // nitro: against a flat wall each crash meets the car much the same way.
    std::string script = std::string(kFreePlay) +
                         "1.2 joystick Main-Joystick 0 1\n"
                         "1.6 joystick Main-Joystick 0 0\n"
                         "when-visible \"Gameplay HUD/EnterCarBttn\"\n"
                         "0.1 button Get-In\n"
                         "when-visible \"Gameplay HUD/ExitCarBttnHolder/ExitCarBttn\"\n"
                         "1 button-down Gas\n"
                         "1 button-down Steer-Right\n"
                         "2.9 button-up Steer-Right\n"
                         "1.9 button-down Nitrous\n";
    auto at = [&script](float t, const std::string& what) {
        char time[16];
        std::snprintf(time, sizeof time, "%.2f ", static_cast<double>(t));
        script += time + what + "\n";
    };
    float t = 5.9f;
    for (int crash = 0; crash < 13; ++crash) {
        // Stopped against the wall: dump, then back off 2 s and brake the backing with gas.
        at(t, "dump");
        at(t, "button-up Gas");
        at(t, "button-up Nitrous");
        at(t + 0.3f, "button-down Brake");
        at(t + 2.3f, "button-up Brake");
        at(t + 2.3f, "button-down Gas");
        at(t + 3.3f, "button-up Gas");
        at(t + 3.5f, "button-down Gas");
        at(t + 3.5f, "button-down Nitrous");
        t += 6.5f;
    }
    at(t, "button-up Gas");
    at(t, "button-up Nitrous");
    for (int i = 0; i <= 16; ++i) at(t + static_cast<float>(i), "dump");
    at(t + 16.0f, "quit");
    const auto screens = Run(script, {"--finish-story"});
    ASSERT_EQ(screens.size(), 30u);

    int health = 300, smokeAt = -1, fireAt = -1, wreckAt = -1;
    for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
        const std::string& screen = screens[static_cast<size_t>(i)];
        const size_t car = screen.find("car \"YOU_Car-01(Clone)\"");
        if (car != std::string::npos) {
            const std::string line = screen.substr(car, screen.find('\n', car) - car);
            const int now = std::stoi(line.substr(line.find(" health ") + 8));
            EXPECT_LE(now, health) << line;
            if (i < 13) {
                EXPECT_LT(now, health) << line;  // every crash costs
            }
            health = now;
            const bool smoke = line.find(" smoke") != std::string::npos, fire = line.find(" fire") != std::string::npos;
            EXPECT_EQ(smoke, now <= 150) << line;
            EXPECT_EQ(fire, now <= 75) << line;
            if (smoke && smokeAt < 0) smokeAt = i;
            if (fire && fireAt < 0) fireAt = i;
            EXPECT_EQ(screen.find("wreck at"), std::string::npos) << screen;
        } else if (wreckAt < 0) {
            wreckAt = i;
        }
    }
    ASSERT_GE(smokeAt, 0);
    ASSERT_GT(fireAt, smokeAt);
    ASSERT_GT(wreckAt, fireAt);
    // The car has gone and its wreck stays; the player who sat in it stands on foot again.
    const std::string& last = screens.back();
    EXPECT_EQ(last.find("car \"YOU_"), std::string::npos) << last;
    EXPECT_NE(last.find("wreck at"), std::string::npos) << last;
    Seen out;
    ASSERT_TRUE(Player(last, out)) << last;
    EXPECT_EQ(out.state, "on");
}

// A first run that chose a language enters the gameplay with the story: free play hidden for the
// first cutscene, and no player character.
TEST_F(GameplayRunTest, TheStoryStartCreatesNoCharacter) {
    const auto screens =
        Run("when-visible \"Start-Up Canvas/LanguagePanel/ArabicBttn\"\n"
            "0.5 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\n"
            "when-scene Gameplay\n0 dump\n1 dump\n1 quit\n");
    ASSERT_EQ(screens.size(), 2u);
    for (const std::string& screen : screens) EXPECT_EQ(screen.find("player \""), std::string::npos) << screen;
    // On arrival the HUD is still there; three frames later the cutscene has hidden it.
    EXPECT_NE(screens[0].find("canvas \"Gameplay HUD\""), std::string::npos) << screens[0];
    EXPECT_EQ(screens[1].find("canvas \"Gameplay HUD\""), std::string::npos) << screens[1];
}

}  // namespace

// Free play on foot over every floor near spawn point 0: the pavement, the arcade's tiles, the
// grass behind the kerb and the asphalt of the main street each play their own steps, and a
// surface of several clips plays them in turn. Under the arcade's roof the character camera is
// the indoor one, and outside it again the usual one.
TEST_F(GameplayRunTest, FreePlayFootstepsPlayEachSurfacesClipsAndTheArcadeBringsTheCameraIn) {
    const auto screens = Run(std::string(kFreePlay) +
                                 "1 dump\n"
                                 "1.2 joystick Main-Joystick 0 -1\n1.4 dump\n1.6 dump\n"
                                 "1.8 joystick Main-Joystick 1 0\n2.0 dump\n3.5 dump\n3.8 dump\n"
                                 "4.0 joystick Main-Joystick 0 1\n4.8 dump\n5.0 dump\n5.6 dump\n5.8 dump\n"
                                 "6 joystick Main-Joystick 0 0\n6.2 quit\n",
                             {"--finish-story"});
    std::map<std::string, std::set<std::string>> heard;  // surface: its clips
    for (const std::string& screen : screens) {
        const size_t at = screen.find("sound \"");
        if (at == std::string::npos) continue;
        const std::string clip = screen.substr(at + 7, screen.find('"', at + 7) - at - 7);
        heard[clip.substr(0, clip.find('-'))].insert(clip);
        Seen where;
        ASSERT_TRUE(Player(screen, where)) << screen;
        const bool inArcade = where.x < -7.0f && where.z > -20.0f && where.z < -12.0f;
        EXPECT_NE(screen.find(inArcade ? "camera \"In-Door\"" : "camera \"Default\""), std::string::npos) << screen;
    }
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard["Tiles"], std::set<std::string>{"Tiles-1"});
    for (const char* surface : {"Pavement", "Grass", "Asphalt"}) EXPECT_GE(heard[surface].size(), 2u) << surface;
}

// Free play owning every weapon: the switcher opens, each slot picked equips its weapon (the
// title, the ammunition text and the weapon in hand follow), and a tap beside the panel closes it.
TEST_F(GameplayRunTest, TheWeaponSwitcherStepsThroughTheOwnedWeaponsAndEquipsThem) {
    const char* kSlots[] = {"Pistol", "AssaultRifle", "Grenade", "Shotgun", "RocketLauncher"};
    std::string script = std::string(kFreePlay) + "1 click \"Gameplay HUD/CharacterControls/WeaponSwitcher/SwitcherBttn\"\n";
    float at = 1.2f;
    for (const char* slot : kSlots) {
        script += std::to_string(at) + " click \"Gameplay HUD/WeaponSwitcherPanel/SwitcherRoot/Slot-" + slot + "\"\n" +
                  std::to_string(at + 0.8f) + " dump\n";
        at += 1.0f;
    }
    script += std::to_string(at) + " click \"Gameplay HUD/WeaponSwitcherPanel/BackBackBttn\"\n" +
              std::to_string(at + 0.5f) + " dump\n" + std::to_string(at + 0.6f) + " quit\n";
    const auto screens = Run(script, {"--finish-story", "--own-weapons"});
    ASSERT_EQ(screens.size(), 6u);
    const char* kHeld[] = {"weapon_pistol", "weapon_rifle", "weapon_grenade", "weapon_shotgun", "weapon_rocket"};
    const char* kTitles[] = {"Pistol", "Assault Rifle", "Grenade", "Shotgun", "Rocket Launcher"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kSlots[i]);
        EXPECT_NE(screens[i].find(std::string("holding \"") + kHeld[i] + "\""), std::string::npos) << screens[i];
        EXPECT_NE(screens[i].find(std::string("WeaponSwitcher/SlotTitleTxt\": ") + kTitles[i]), std::string::npos)
            << screens[i];
        EXPECT_NE(screens[i].find("ShooterBttns/AmmoText\": "), std::string::npos) << screens[i];
        EXPECT_NE(screens[i].find("SwitcherRoot/Slot-Melee"), std::string::npos) << screens[i];
    }
    EXPECT_EQ(screens[5].find("SwitcherRoot/Slot-"), std::string::npos) << screens[5];
    EXPECT_NE(screens[5].find("holding \"weapon_rocket\""), std::string::npos) << screens[5];
}

// In the parked car the radio panel slides out of its button, plays, steps to the next tracks
// and back, and slides away again while the music goes on.
TEST_F(GameplayRunTest, TheRadioPanelPlaysStepsThroughTheTracksAndHides) {
    const auto screens = Run(std::string(kFreePlay) +
                                 "1.2 joystick Main-Joystick 0 1\n"
                                 "1.6 joystick Main-Joystick 0 0\n"
                                 "when-visible \"Gameplay HUD/EnterCarBttn\"\n"
                                 "0.1 button Get-In\n"
                                 "when-visible \"Gameplay HUD/ExitCarBttnHolder/ExitCarBttn\"\n"
                                 "0 dump\n"
                                 "0.5 click \"Gameplay HUD/CarSharedUI/Radio/RadioBttn\"\n"
                                 "when-visible \"Gameplay HUD/CarSharedUI/Radio/RadioPanel/RadioStateButton\"\n"
                                 "0.5 click \"Gameplay HUD/CarSharedUI/Radio/RadioPanel/RadioStateButton\"\n"
                                 "1 dump\n"
                                 "1.1 click \"Gameplay HUD/CarSharedUI/Radio/RadioPanel/NextButton\"\n"
                                 "1.6 dump\n"
                                 "1.7 click \"Gameplay HUD/CarSharedUI/Radio/RadioPanel/NextButton\"\n"
                                 "2.2 dump\n"
                                 "2.3 click \"Gameplay HUD/CarSharedUI/Radio/RadioPanel/PreviousButton\"\n"
                                 "2.8 dump\n"
                                 "2.9 click \"Gameplay HUD/CarSharedUI/Radio/RadioBttn\"\n"
                                 "4 dump\n"
                                 "4.1 quit\n",
                             {"--finish-story"});
    ASSERT_EQ(screens.size(), 6u);
    const auto track = [](const std::string& screen) {
        const size_t at = screen.find("radio \"");
        return at == std::string::npos ? std::string() : screen.substr(at + 7, screen.find('"', at + 7) - at - 7);
    };
    const std::vector<std::string> tracks = {"Desert-Drive", "Night-Souk", "Corniche"};
    const auto place = [&tracks](const std::string& name) {
        return static_cast<int>(std::find(tracks.begin(), tracks.end(), name) - tracks.begin());
    };
    EXPECT_EQ(track(screens[0]), "") << screens[0];
    const int first = place(track(screens[1]));
    ASSERT_LT(first, 3) << screens[1];
    EXPECT_NE(screens[1].find("Radio/RadioPanel/NextButton"), std::string::npos) << screens[1];
    EXPECT_EQ(place(track(screens[2])), (first + 1) % 3) << screens[2];
    EXPECT_EQ(place(track(screens[3])), (first + 2) % 3) << screens[3];
    EXPECT_EQ(place(track(screens[4])), (first + 1) % 3) << screens[4];
    EXPECT_EQ(screens[5].find("Radio/RadioPanel/"), std::string::npos) << screens[5];
    EXPECT_EQ(track(screens[5]), track(screens[4])) << screens[5];
}

