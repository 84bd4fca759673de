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
// junction and of the junctions with the ring let the crossing streams through in turns, no lane
// turns left across the oncoming one, and the free-play car stands in the southbound stretch
// south of the centre, which no lane leads into. Cars wait at red lights and go on: at every
// dump hardly any has stood for more than 10 s, at the end nearly all of them still drive and at
// most one has stood so long that the stuck test removed it; none left the district's streets
// or pushed the parked car.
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
        EXPECT_LE(now.stuck, 2);
        const int removed = start.driving - static_cast<int>(cars.size());
        std::printf("dump %zu: %d driving, %d stuck, %d removed\n", i, now.driving, now.stuck, removed);
    }
    const Traffic end = TrafficOf(screens.back());
    const int removed = start.driving - static_cast<int>(TrafficCars(screens.back()).size());
    EXPECT_GE(end.driving, 13);
    EXPECT_LE(removed, 1);
    const Seen parkedAtEnd = ParkedOf(screens.back());
    EXPECT_LT(std::hypot(parkedAtEnd.x - parked.x, parkedAtEnd.z - parked.z), 0.3f) << "no traffic car pushed it";
    const std::string log = game.ReadFile("game.log");
    EXPECT_GE(Count(log, " - Disabled"), 1) << "far, unseen pedestrians stop";
    EXPECT_GT(Count(log, " - Enabled"), 0);
}

// The character walks down the sidewalk and steps into the northbound lane: the next car stops
// before it, and within half a minute a car stops for one standing in its way (behind it or at
// the lights). The character steals the first (the traffic car is hidden and its drivable twin driven), drives off and gets out: the
// traffic car is back where the twin was left, stopped.
TEST_F(CityRunTest, ATrafficCarStopsForACarInItsWayAndOneIsStolenDrivenAndPutBack) {
    const auto screens = Run(std::string(kFreePlay) +
                             // South along the sidewalk, east into the lane, a turn to face the traffic.
                             "2 joystick Main-Joystick 1 0\n"
                             "when-near player -5.6 -30 1\n"
                             "0 joystick Main-Joystick 0 1\n"
                             "when-near player 2 -30 1\n"
                             "0 joystick Main-Joystick 1 0\n"
                             "0.1 joystick Main-Joystick 0 0\n"
                             "when-visible \"Gameplay HUD/EnterCarBttn\"\n"
                             "1 dump\n5 dump\n10 dump\n15 dump\n20 dump\n25 dump\n30 dump\n"
                             "30 button Get-In\n"
                             "35 dump\n"
                             "35 button-down Gas\n"
                             "36.5 button-up Gas\n"
                             "36.5 button-down Brake\n"
                             "39 button-up Brake\n"
                             "39 dump\n"
                             "39.2 button Exit-Car\n"
                             "40 dump\n"
                             "40 quit\n");
    ASSERT_EQ(screens.size(), 10u);
    // The street props stand where they were put; no talking group is near spawn point 0.
    EXPECT_NE(screens[0].find("\nprops 27 in place, 0 pushed, 0 broken; talking groups 0 of 6 shown\n"),
              std::string::npos);
    const Seen me = PlayerOf(screens[0]);
    bool stoppedBefore = false;
    for (const TrafficCarSeen& car : TrafficCars(screens[0]))
        stoppedBefore = stoppedBefore || (car.kmh < 5 && std::hypot(car.x - me.x, car.z - me.z) < 5.0f);
    EXPECT_TRUE(stoppedBefore) << screens[0];
    bool queued = false;
    for (size_t i = 0; i < 7; ++i) queued = queued || Queued(TrafficCars(screens[i]));
    EXPECT_TRUE(queued) << "a car waits behind one standing in its way\n" << screens[6];

    EXPECT_NE(screens[7].find(" in a car"), std::string::npos);
    // The drivable twin: a second car of the player's, besides the parked one.
    EXPECT_EQ(Count(screens[7], "car \"YOU_Car-0"), 2);
    EXPECT_NE(screens[7].find(" driven health"), std::string::npos);
    EXPECT_EQ(TrafficOf(screens[7]).hidden, 1);
    EXPECT_NE(screens[8].find(" driven health"), std::string::npos);

    EXPECT_NE(screens[9].find(" on foot"), std::string::npos);
    EXPECT_EQ(Count(screens[9], "car \"YOU_Car-0"), 1) << "the twin is gone";
    EXPECT_EQ(TrafficOf(screens[9]).hidden, 0);
    EXPECT_EQ(TrafficOf(screens[9]).stopped, 1);
    // The twin's line: car "NAME" at (x, y, z) facing F driven health H.
    const size_t driven = screens[8].find(" driven health");
    ASSERT_NE(driven, std::string::npos);
    const size_t line = screens[8].rfind("\ncar \"", driven);
    Seen twin;
    ASSERT_EQ(std::sscanf(screens[8].c_str() + screens[8].find("\" at (", line), "\" at (%f, %*f, %f)", &twin.x, &twin.z), 2);
    bool putBack = false;
    for (const TrafficCarSeen& car : TrafficCars(screens[9]))
        putBack = putBack || (car.kmh == 0 && std::hypot(car.x - twin.x, car.z - twin.z) < 1.5f);
    EXPECT_TRUE(putBack) << "the traffic car stands where the twin was left\n" << screens[9];
    const std::string analytics = game.ReadFile("analytics.jsonl");
    EXPECT_NE(analytics.find("get_in_traffic_car"), std::string::npos);
}

}  // namespace
