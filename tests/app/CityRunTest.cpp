// Whole runs of free play in the living district: the traffic over ten simulated minutes, a
// traffic car stolen, driven and left, and the pedestrians of the pool.
#include <gtest/gtest.h>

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

struct Traffic {
    int driving = -1, stuck = -1, stopped = -1, hidden = -1;
};
struct TrafficCarSeen {
    int x, z, kmh;
};

Traffic TrafficOf(const std::string& screen) {
    Traffic t;
    const size_t at = screen.find("\ntraffic ");
    if (at != std::string::npos)
        std::sscanf(screen.c_str() + at, "\ntraffic %d driving, %d stuck, %d stopped, %d hidden", &t.driving, &t.stuck,
                    &t.stopped, &t.hidden);
    return t;
}

std::vector<TrafficCarSeen> TrafficCars(const std::string& screen) {
    std::vector<TrafficCarSeen> cars;
    for (size_t at = screen.find("traffic car \""); at != std::string::npos; at = screen.find("traffic car \"", at + 1)) {
        TrafficCarSeen car{};
        const size_t pose = screen.find("\" at (", at);
        if (std::sscanf(screen.c_str() + pose, "\" at (%d, %d) %d km/h", &car.x, &car.z, &car.kmh) == 3)
            cars.push_back(car);
    }
    return cars;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class CityRunTest : public engine::testing::EngineTest {
protected:
    GameProcess game{GAME_EXECUTABLE, TempDir() / "data"};

    std::vector<std::string> Run(const std::string& script) {
        const GameProcess::Result result = game.Run(script, {"--finish-story"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return GameProcess::Screens(result.out);
    }
};

// A traffic car standing still with another standing car a few metres ahead of it in its lane:
// one waits behind the other (at the lights).
bool Queued(const std::vector<TrafficCarSeen>& cars) {
    for (const TrafficCarSeen& a : cars)
        for (const TrafficCarSeen& b : cars) {
            if (&a == &b || a.kmh >= 5 || b.kmh >= 5) continue;
            const int dx = std::abs(a.x - b.x), dz = std::abs(a.z - b.z);
            if ((dx <= 1 && dz >= 3 && dz <= 9) || (dz <= 1 && dx >= 3 && dx <= 9)) return true;
        }
    return false;
}

struct Seen {
    float x = 0, z = 0;
};
Seen PlayerOf(const std::string& screen) {
    Seen p;
    const size_t at = screen.find("\nplayer \"");
    if (at != std::string::npos)
        std::sscanf(screen.c_str() + screen.find(" at (", at), " at (%f, %*f, %f)", &p.x, &p.z);
    return p;
}
Seen ParkedOf(const std::string& screen) {
    Seen p;
    const size_t at = screen.find("car \"YOU_Car-01(Clone)\" at (");
    if (at != std::string::npos)
        std::sscanf(screen.c_str() + at, "car \"YOU_Car-01(Clone)\" at (%f, %*f, %f)", &p.x, &p.z);
    return p;
}

// Ten simulated minutes: a car on every lane start drives the lanes. The lights of the central
// junction and of the junctions with the ring let the crossing streams through in turns, and the
// free-play car stands by the kerb, clear of the lane beside it. Cars wait at red lights and go
// on: at the end nearly all of them still drive, hardly one has stood so long that the stuck
// test removed it, and none left the district's streets or pushed the parked car.
TEST_F(CityRunTest, TrafficDrivesTheLanesForTenMinutesWithoutPilingUp) {
    // The character walks 20 m down the sidewalk, away from the junction and the parked car.
    const auto screens =
        Run(std::string(kFreePlay) + "1 joystick Main-Joystick 1 0\n7 joystick Main-Joystick 0 0\n" +
            "2 dump\n30 dump\n60 dump\n90 dump\n120 dump\n180 dump\n300 dump\n450 dump\n600 dump\n600 quit\n");
    ASSERT_EQ(screens.size(), 9u);
    const Traffic start = TrafficOf(screens[0]);
    EXPECT_EQ(start.driving, 15) << "a car on every lane start but the parking lane";
    int walking = 0, pool = 0;
    ASSERT_NE(screens[0].find("pedestrians "), std::string::npos);
    std::sscanf(screens[0].c_str() + screens[0].find("pedestrians "),
                "pedestrians %d walking, %*d fleeing, %*d dead, %d", &walking, &pool);
    EXPECT_GE(walking, 1);
    EXPECT_EQ(pool, 32);
    const Seen parked = ParkedOf(screens[0]);
    for (size_t i = 1; i < screens.size(); ++i) {
        SCOPED_TRACE("dump " + std::to_string(i));
        const std::vector<TrafficCarSeen> cars = TrafficCars(screens[i]);
        for (const TrafficCarSeen& car : cars) {
            EXPECT_LE(std::abs(car.x), 70) << "off the district";
            EXPECT_LE(std::abs(car.z), 70) << "off the district";
        }
        const Traffic now = TrafficOf(screens[i]);
        EXPECT_LE(now.stuck, 3);
        const int removed = start.driving - static_cast<int>(cars.size());
        std::printf("dump %zu: %d driving, %d stuck, %d removed\n", i, now.driving, now.stuck, removed);
    }
    const Traffic end = TrafficOf(screens.back());
    const int removed = start.driving - static_cast<int>(TrafficCars(screens.back()).size());
    EXPECT_GE(end.driving, 12);
    EXPECT_LE(removed, 2);
    const Seen parkedAtEnd = ParkedOf(screens.back());
    EXPECT_LT(std::hypot(parkedAtEnd.x - parked.x, parkedAtEnd.z - parked.z), 0.3f) << "no traffic car pushed it";
    const std::string log = game.ReadFile("game.log");
    EXPECT_GE(Count(log, " - Disabled"), 1) << "far, unseen pedestrians stop";
    EXPECT_GT(Count(log, " - Enabled"), 0);
}

// Traffic waits behind a car stopped at the lights; the character steps out into the
// southbound lane past the parked car, the next car stops before it, and the character steals
// it (the traffic car is hidden and its drivable twin driven), drives off and gets out: the
// traffic car is back where the twin was left, stopped.
TEST_F(CityRunTest, ATrafficCarStopsForACarInItsWayAndOneIsStolenDrivenAndPutBack) {
    std::string waits;
    for (int t = 2; t <= 18; t += 2) waits += std::to_string(t) + " dump\n";
    const auto screens = Run(std::string(kFreePlay) + waits +
                             // South along the sidewalk past the parked car, east into the lane, a turn north.
                             "20 joystick Main-Joystick 1 0\n"
                             "20.9 joystick Main-Joystick 0 1\n"
                             "22.1 joystick Main-Joystick -1 0\n"
                             "22.2 joystick Main-Joystick 0 0\n"
                             "when-visible \"Gameplay HUD/EnterCarBttn\"\n"
                             "1 dump\n"
                             "1 button Get-In\n"
                             "6 dump\n"
                             "6 button-down Gas\n"
                             "8 button-up Gas\n"
                             "8 button-down Brake\n"
                             "10 button-up Brake\n"
                             "10 dump\n"
                             "10.2 button Exit-Car\n"
                             "11 dump\n"
                             "11 quit\n");
    ASSERT_EQ(screens.size(), 13u);
    bool queued = false;
    for (size_t i = 0; i < 10; ++i) queued = queued || Queued(TrafficCars(screens[i]));
    EXPECT_TRUE(queued) << "a car waits behind a car at the lights";

    const Seen me = PlayerOf(screens[9]);
    bool stoppedBefore = false;
    for (const TrafficCarSeen& car : TrafficCars(screens[9]))
        stoppedBefore = stoppedBefore || (car.kmh == 0 && std::hypot(static_cast<float>(car.x) - me.x,
                                                                     static_cast<float>(car.z) - me.z) < 5.0f);
    EXPECT_TRUE(stoppedBefore) << screens[9];

    EXPECT_NE(screens[10].find(" in a car"), std::string::npos);
    // The drivable twin: a second car of the player's, besides the parked one.
    EXPECT_EQ(Count(screens[10], "car \"YOU_Car-0"), 2);
    EXPECT_NE(screens[10].find(" driven health"), std::string::npos);
    EXPECT_EQ(TrafficOf(screens[10]).hidden, 1);
    EXPECT_NE(screens[11].find(" driven health"), std::string::npos);

    EXPECT_NE(screens[12].find(" on foot"), std::string::npos);
    EXPECT_EQ(Count(screens[12], "car \"YOU_Car-0"), 1) << "the twin is gone";
    EXPECT_EQ(TrafficOf(screens[12]).hidden, 0);
    EXPECT_EQ(TrafficOf(screens[12]).stopped, 1);
    const std::string analytics = game.ReadFile("analytics.jsonl");
    EXPECT_NE(analytics.find("get_in_traffic_car"), std::string::npos);
}

}  // namespace
