// Whole runs of free play among the district's pedestrians, played from the sample scripts:
// they walk the sidewalks and cross the streets, run from a shot across the walk grid, die
// where a rocket or the player's car meets them, report the crime, may leave money, go back to
// the pool once their bodies are gone, and the pool hands pedestrians out again.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SampleScript.h"
#include "platform/testing/EngineTest.h"
#include "platform/testing/GameProcess.h"

using engine::testing::GameProcess;

namespace {

struct Ped {
    int slot = -1;  // in the pool
    std::string look, anim;
    float x = 0, z = 0;
    bool fleeing = false, dead = false;
};
struct Spot {
    float x = 0, y = 0, z = 0;
};

// The dump's "pedestrian SLOT LOOK at (X, Z) playing "ANIM"[ fleeing][ dead]" lines.
std::vector<Ped> Peds(const std::string& screen) {
    std::vector<Ped> peds;
    for (size_t at = screen.find("\npedestrian "); at != std::string::npos; at = screen.find("\npedestrian ", at + 1)) {
        const std::string line = screen.substr(at + 1, screen.find('\n', at + 1) - at - 1);
        Ped p;
        char look[128] = {}, anim[32] = {};
        if (std::sscanf(line.c_str(), "pedestrian %d %127s at (%f, %f) playing \"%31[^\"]\"", &p.slot, look, &p.x, &p.z,
                        anim) != 5)
            continue;
        p.look = look;
        p.anim = anim;
        p.fleeing = line.find(" fleeing") != std::string::npos;
        p.dead = line.find(" dead") != std::string::npos;
        peds.push_back(p);
    }
    return peds;
}

std::vector<Spot> Money(const std::string& screen) {
    std::vector<Spot> spots;
    for (size_t at = screen.find("pickup \"Money(Clone)\" at ("); at != std::string::npos;
         at = screen.find("pickup \"Money(Clone)\" at (", at + 1)) {
        Spot s;
        if (std::sscanf(screen.c_str() + at, "pickup \"Money(Clone)\" at (%f, %f, %f)", &s.x, &s.y, &s.z) == 3)
            spots.push_back(s);
    }
    return spots;
}

Spot Player(const std::string& screen) {
    Spot s;
    const size_t at = screen.find("\nplayer \"");
    if (at != std::string::npos)
        std::sscanf(screen.c_str() + screen.find(" at (", at), " at (%f, %f, %f)", &s.x, &s.y, &s.z);
    return s;
}

// The dump's "pickups N money; crime points P" line.
struct Tally {
    int money = -1, crimePoints = -1;
};
Tally Pickups(const std::string& screen) {
    Tally t;
    const size_t at = screen.find("\npickups ");
    if (at != std::string::npos)
        std::sscanf(screen.c_str() + at, "\npickups %d money; crime points %d", &t.money, &t.crimePoints);
    return t;
}

int Count(const std::vector<Ped>& peds, bool Ped::*flag) {
    int n = 0;
    for (const Ped& p : peds) n += p.*flag ? 1 : 0;
    return n;
}

const Ped* TheDead(const std::vector<Ped>& peds) {
    for (const Ped& p : peds)
        if (p.dead) return &p;
    return nullptr;
}

// On the roadway of the main street (|x| < 4) or of the cross street (|z| < 4), off the junction.
bool OnARoad(const Ped& p) { return (std::abs(p.x) < 4.0f) != (std::abs(p.z) < 4.0f); }

bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

class PedestrianRunTest : public engine::testing::EngineTest {
protected:
    GameProcess game{GAME_EXECUTABLE, TempDir() / "data"};

    std::vector<std::string> Play(const std::string& sample) {
        const GameProcess::Result result = game.Run(SampleScript(sample), {"--finish-story", "--own-weapons"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return GameProcess::Screens(result.out);
    }
    // One crime of 25 points; the body may have left money (one death in two does), and then
    // at its feet.
    static void ExpectTheCrimeAndTheDrop(const std::string& screen, const Ped& dead) {
        const Tally tally = Pickups(screen);
        EXPECT_EQ(tally.crimePoints, 25) << screen;
        EXPECT_TRUE(tally.money == 0 || tally.money == 1) << screen;
        EXPECT_TRUE(Has(screen, "wanted level 1 stars 1")) << screen;
        const auto money = Money(screen);
        ASSERT_EQ(money.size(), static_cast<size_t>(std::max(tally.money, 0))) << screen;
        for (const Spot& m : money) {
            EXPECT_NEAR(m.x, dead.x, 0.11f);
            EXPECT_NEAR(m.z, dead.z, 0.11f);
        }
    }
    // The body is gone back into the pool, and later pedestrians that were in the pool then
    // walk the streets: the pool hands them out again (it never grows).
    static void ExpectBackFromThePool(const Ped& dead, const std::string& gone, const std::string& later) {
        const auto back = Peds(gone);
        EXPECT_EQ(Count(back, &Ped::dead), 0) << gone;
        auto out = [](const std::vector<Ped>& peds, int slot) {
            return std::any_of(peds.begin(), peds.end(), [&](const Ped& p) { return p.slot == slot; });
        };
        EXPECT_FALSE(out(back, dead.slot)) << "slot " << dead.slot << " is in the pool\n" << gone;
        int again = 0;
        for (const Ped& p : Peds(later)) again += p.anim == "Walk" && !p.dead && !out(back, p.slot) ? 1 : 0;
        EXPECT_GE(again, 1) << gone << later;
        EXPECT_TRUE(Has(later, " dead, 32 in the pool\n")) << later;
    }
};

// At the crossing over the cross street the pedestrians walk and cross. One rocket kills the one
// that steps into the line of fire: it lies where it was hit, with any money at its feet, the
// crime brings a star, and the others run from the shot across the grid. The body goes
// back to the pool, and the north-west quarter takes its walkers out of the pool.
TEST_F(PedestrianRunTest, AShotSendsThePedestriansRunningAndKillsOneThatGoesBackToThePool) {
    const auto screens = Play("peds-shooting");
    ASSERT_EQ(screens.size(), 7u);
    const auto walking = Peds(screens[0]);
    ASSERT_GE(walking.size(), 3u) << screens[0];
    bool crossing = false;
    for (const Ped& p : walking) {
        EXPECT_EQ(p.anim, "Walk");
        crossing = crossing || OnARoad(p);
    }
    EXPECT_TRUE(crossing) << screens[0];

    EXPECT_EQ(Count(Peds(screens[1]), &Ped::fleeing), 0) << screens[1];
    EXPECT_TRUE(Has(screens[1], "pickups 0 money; crime points 0\n")) << screens[1];
    EXPECT_TRUE(Has(screens[1], "wanted level 0 stars 0")) << screens[1];

    const auto shot = Peds(screens[2]);
    ASSERT_EQ(Count(shot, &Ped::dead), 1) << screens[2];
    const Ped dead = *TheDead(shot);
    EXPECT_EQ(dead.anim, "Death");
    EXPECT_GE(Count(shot, &Ped::fleeing), 1) << screens[2];
    for (const Ped& p : shot) EXPECT_TRUE(!p.fleeing || p.anim == "run") << p.anim;
    ExpectTheCrimeAndTheDrop(screens[2], dead);

    // A second later the body lies where it fell and the others are nearer the point they run
    // to: the player's mirror image through the centre of the walk grid (the world's origin),
    // across the grid from the shot.
    const Spot player = Player(screens[2]);
    auto meanDistance = [&](const std::vector<Ped>& peds) {
        float sum = 0;
        int n = 0;
        for (const Ped& p : peds) {
            if (!p.fleeing) continue;
            sum += std::hypot(p.x + player.x, p.z + player.z);
            ++n;
        }
        return n ? sum / static_cast<float>(n) : 0.0f;
    };
    const auto later = Peds(screens[3]);
    ASSERT_NE(TheDead(later), nullptr) << screens[3];
    EXPECT_NEAR(TheDead(later)->x, dead.x, 0.05f);
    EXPECT_NEAR(TheDead(later)->z, dead.z, 0.05f);
    EXPECT_LT(meanDistance(later), meanDistance(shot) - 2.0f) << screens[3];

    ExpectBackFromThePool(dead, screens[4], screens[6]);
    EXPECT_TRUE(Has(screens[6], "crime points 25\n")) << "one crime: " << screens[6];
    const std::string analytics = game.ReadFile("analytics.jsonl");
    EXPECT_NE(analytics.find("\"killed_civilian\""), std::string::npos);
}

// The player's car, driven up the main street, runs down a pedestrian on the crossing in front:
// it dies where it stood, may leave money, the crime brings a star; after its reset it is back
// in the pool, and the north-west quarter takes its walkers out of the pool.
TEST_F(PedestrianRunTest, APedestrianRunDownByThePlayersCarDiesAndGoesBackToThePool) {
    const auto screens = Play("peds-run-over");
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_EQ(Count(Peds(screens[0]), &Ped::dead), 0) << screens[0];
    EXPECT_TRUE(Has(screens[0], " in a car")) << screens[0];

    const auto hit = Peds(screens[1]);
    ASSERT_EQ(Count(hit, &Ped::dead), 1) << screens[1];
    const Ped dead = *TheDead(hit);
    EXPECT_EQ(dead.anim, "Death");
    EXPECT_TRUE(OnARoad(dead)) << "on the crossing";
    EXPECT_TRUE(Has(screens[1], " in a car")) << screens[1];
    ExpectTheCrimeAndTheDrop(screens[1], dead);
    EXPECT_TRUE(Has(game.ReadFile("game.log"), "[info] Dead"));

    ExpectBackFromThePool(dead, screens[2], screens[3]);
    // Only the player's car ran anyone down: the police car sent after the crime killed nobody.
    EXPECT_TRUE(Has(screens[4], "crime points 25\n")) << screens[4];
}

}  // namespace
