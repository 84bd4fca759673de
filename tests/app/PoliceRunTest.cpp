// Whole runs of the game into a police chase in free play, played from the sample scripts: a
// crime brings a car of the pool whose officer shoots the player on foot; a player who drives
// far out of town escapes; a player sitting still in a car is busted and the respawn ends the
// chase; a player who shoots the officer dead raises the wanted level.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "SampleScript.h"
#include "platform/testing/EngineTest.h"
#include "platform/testing/GameProcess.h"

using engine::testing::GameProcess;

namespace {

bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

class PoliceRunTest : public engine::testing::EngineTest {
protected:
    GameProcess game{GAME_EXECUTABLE, TempDir() / "data"};

    std::vector<std::string> Play(const std::string& sample, std::vector<std::string> options = {"--finish-story"}) {
        const GameProcess::Result result = game.Run(SampleScript(sample), options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return GameProcess::Screens(result.out);
    }
};

// The crime key commits the crime of shooting at the police: one star and one car out of the
// pool of four, sent from a police spawn point; walking towards it, the car stops short, its
// officer gets out and shoots, and the player's health falls.
TEST_F(PoliceRunTest, ACrimeSendsAPoliceCarWhoseOfficerShootsThePlayerOnFoot) {
    const auto screens = Play("police-officer");
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_TRUE(Has(screens[0], "wanted level 0 stars 0 health 100\npolice pool 0 out of 4\n")) << screens[0];
    EXPECT_TRUE(Has(screens[1], "wanted level 1 stars 1 health 100\npolice pool 1 out of 4\n")) << screens[1];
    EXPECT_TRUE(Has(screens[1], "police car \"Police-Car-Caprice(Clone)\" at (-2.00, 0.35, -30.55)")) << screens[1];
    EXPECT_TRUE(Has(screens[1], " chasing ")) << screens[1];
    for (const std::string& screen : {screens[2], screens[3]}) {
        EXPECT_TRUE(Has(screen, " officer-out ")) << screen;
        EXPECT_TRUE(Has(screen, "\nofficer at (")) << screen;
    }
    EXPECT_FALSE(Has(screens[3], "stars 1 health 100\n")) << screens[3];  // the player's health
    EXPECT_TRUE(Has(game.ReadFile("game.log"), "TestCrime(): CrimeID = "));
}

// The numbers that follow `key` on each line of a dump that holds it ("police meter 0.80" gives
// 0.80; "chasing 54.4 m" gives 54.4; "YOU_Car-01(Clone)\" at (" gives the car's x, y and z).
std::vector<float> Numbers(const std::string& screen, const std::string& key) {
    std::vector<float> out;
    for (size_t at = screen.find(key); at != std::string::npos; at = screen.find(key, at + 1)) {
        const char* p = screen.c_str() + at + key.size();
        char* end = nullptr;
        for (float v = std::strtof(p, &end); end != p; v = std::strtof(p, &end)) {
            out.push_back(v);
            p = end;
            while (*p == ',' || *p == ' ') ++p;
        }
    }
    return out;
}

// Driving off north and out of town along the highway, the player leaves the police cars so far
// behind that their jumps back to the nearest hidden spawn point (all in town) never bring them
// within 35 m: the police meter runs down with the cool-down, the wanted level and its stars go,
// the escape is logged and counted, and every car is back in the pool.
TEST_F(PoliceRunTest, DrivingFarOutOfTownEscapesThePolice) {
    const auto screens = Play("police-escape");
    ASSERT_EQ(screens.size(), 6u);
    EXPECT_TRUE(Has(screens[0], "wanted level 1 stars 1 health 100\npolice pool 1 out of 4\n")) << screens[0];
    EXPECT_TRUE(Has(screens[0], " chasing ")) << screens[0];
    float meter = 1.0f;
    for (size_t i = 1; i <= 3; ++i) {
        const std::string& screen = screens[i];
        EXPECT_FALSE(Has(screen, "wanted level 0 ")) << screen;
        const std::vector<float> car = Numbers(screen, "YOU_Car-01(Clone)\" at (");
        ASSERT_EQ(car.size(), 3u) << screen;
        EXPECT_GT(car[2], 100.0f) << "out of town\n" << screen;
        EXPECT_LT(std::abs(car[0]), 20.0f) << "on the highway or its verge\n" << screen;
        const std::vector<float> police = Numbers(screen, " chasing ");
        EXPECT_FALSE(police.empty()) << screen;
        for (float distance : police) EXPECT_GE(distance, 35.0f) << screen;
        const std::vector<float> level = Numbers(screen, "police meter ");
        ASSERT_EQ(level.size(), 1u) << screen;
        EXPECT_LT(level[0], meter) << screen;  // the cool-down runs
        meter = level[0];
    }
    for (const std::string& screen : {screens[4], screens[5]}) {
        EXPECT_TRUE(Has(screen, "wanted level 0 stars 0 health 100\npolice pool 0 out of 4\n")) << screen;
        EXPECT_FALSE(Has(screen, "police car \"")) << screen;
        EXPECT_FALSE(Has(screen, "police meter ")) << screen;
    }
    const std::string log = game.ReadFile("game.log");
    const size_t escape = log.find("police_escape :");
    ASSERT_NE(escape, std::string::npos);
    EXPECT_EQ(log.find("police_escape :", escape + 1), std::string::npos) << "escaped once";
    EXPECT_TRUE(Has(game.ReadFile("analytics.jsonl"), "{\"event\":\"police_escape\",\"parameters\":{\"wanted_level\":"));
}

// Sitting still in the parked car, the player is arrested by the police car alongside: the
// busted meter fills, the countdown ends in "B U S T E D", and the respawn takes the car back
// into the pool and the stars away.
TEST_F(PoliceRunTest, APlayerSittingStillInACarIsBustedAndTheChaseEnds) {
    const auto screens = Play("police-busted");
    ASSERT_EQ(screens.size(), 6u);
    EXPECT_TRUE(Has(screens[1], "in a car")) << screens[1];
    EXPECT_TRUE(Has(screens[1], "wanted level 1 stars 1")) << screens[1];
    EXPECT_TRUE(Has(screens[2], " arresting ")) << screens[2];
    EXPECT_TRUE(Has(screens[2], "busted meter ")) << screens[2];
    EXPECT_TRUE(Has(screens[4], "wanted level 1 stars 1")) << screens[4];
    EXPECT_TRUE(Has(screens[5], "wanted level 0 stars 0 health 100\npolice pool 0 out of 4\n")) << screens[5];
    EXPECT_FALSE(Has(screens[5], "police car \"")) << screens[5];
    const std::string log = game.ReadFile("game.log");
    const size_t busted = log.find("B U S T E D");
    ASSERT_NE(busted, std::string::npos);
    EXPECT_EQ(log.find("B U S T E D", busted + 1), std::string::npos) << "busted once";
}

// The player shoots back at the officer who stands shooting at it: the look pad turns the camera
// towards the officer and sweeps it across while the aimed pistol shoots where the camera looks.
// The officer dies (the event "killed_police_officer", once) and is taken away; killing an officer
// is a crime whose points take the wanted level from one star to two, and the second level sends
// another car of the pool.
TEST_F(PoliceRunTest, ShootingAnOfficerDeadRaisesTheWantedLevelAndSendsAnotherCar) {
    const auto screens = Play("police-shot", {"--finish-story", "--own-weapons"});
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(Has(screens[0], "\ncamera \"Aiming\" ")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "\nholding \"weapon_pistol\"\n")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "AmmoText\": 12 / 24\n")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "wanted level 1 stars 1 ")) << screens[0];
    EXPECT_FALSE(Has(screens[0], "stars 1 health 100\n")) << "the officer shot the player first";
    EXPECT_TRUE(Has(screens[0], "police pool 1 out of 4\n")) << screens[0];
    EXPECT_TRUE(Has(screens[0], " officer-out ")) << screens[0];
    EXPECT_TRUE(Has(screens[0], " health 100\n")) << screens[0];  // the officer's

    EXPECT_FALSE(Has(screens[1], "AmmoText\": 12 / 24\n")) << screens[1];
    EXPECT_FALSE(Has(screens[1], "\nofficer at (")) << screens[1];
    EXPECT_TRUE(Has(screens[1], "wanted level 2 stars 2 ")) << screens[1];
    EXPECT_TRUE(Has(screens[1], "police pool 2 out of 4\n")) << screens[1];
    const size_t second = screens[1].find("police car \"", screens[1].find("police car \"") + 1);
    ASSERT_NE(second, std::string::npos) << screens[1];
    EXPECT_TRUE(Has(screens[1].substr(second, screens[1].find('\n', second) - second), " chasing ")) << screens[1];
    const std::string analytics = game.ReadFile("analytics.jsonl");
    const size_t killed = analytics.find("\"killed_police_officer\"");
    ASSERT_NE(killed, std::string::npos) << analytics;
    EXPECT_EQ(analytics.find("\"killed_police_officer\"", killed + 1), std::string::npos) << "killed once";
}

}  // namespace
