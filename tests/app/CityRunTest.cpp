// Whole runs of free play in the living district: the traffic over ten simulated minutes, a
// traffic car stolen, driven and left, and the pedestrians of the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

constexpr const char* kFreePlay =
    "when-visible \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
    "0.1 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
    "0.5 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
    "when-scene Gameplay\n";

// Ten simulated minutes: a car on every lane start drives the lanes. The jams of the first
// minutes at the central junction (it has no lights) are cleared by the stuck test; what stays
// is the queue behind the free-play car, which is parked in the southbound lane by the
// character (the stuck test leaves cars near the player). Nowhere else does traffic pile up,
// and no car leaves the district's streets.
TEST_F(CityRunTest, TrafficDrivesTheLanesForTenMinutesWithoutPilingUp) {
    // The character walks 20 m down the sidewalk, away from the junction, to the parked car.
    const auto screens = Run(std::string(kFreePlay) + "1 joystick Main-Joystick 1 0\n7 joystick Main-Joystick 0 0\n" +
                             "2 dump\n60 dump\n120 dump\n180 dump\n300 dump\n450 dump\n600 dump\n600 quit\n");
    ASSERT_EQ(screens.size(), 7u);
    const Traffic start = TrafficOf(screens[0]);
    EXPECT_EQ(start.driving, 15);  // the lane in front of the parked car starts empty
    int walking = 0, pool = 0;
    ASSERT_NE(screens[0].find("pedestrians "), std::string::npos);
    std::sscanf(screens[0].c_str() + screens[0].find("pedestrians "), "pedestrians %d walking, %*d fleeing, %*d dead, %d",
                &walking, &pool);
    EXPECT_GE(walking, 1);
    EXPECT_EQ(pool, 32);
    for (size_t i = 1; i < screens.size(); ++i) {
        float px = 0, pz = 0;
        const size_t parked = screens[i].find("car \"YOU_Car-01(Clone)\" at (");
        ASSERT_NE(parked, std::string::npos);
        std::sscanf(screens[i].c_str() + parked, "car \"YOU_Car-01(Clone)\" at (%f, %*f, %f)", &px, &pz);
        int queued = 0;
        for (const TrafficCarSeen& car : TrafficCars(screens[i])) {
            EXPECT_LE(std::abs(car.x), 70) << "off the district, dump " << i;
            EXPECT_LE(std::abs(car.z), 70) << "off the district, dump " << i;
            const bool behindParked = std::abs(static_cast<float>(car.x) - px) < 4.0f &&
                                      std::abs(static_cast<float>(car.z) - pz) < 30.0f;
            if (car.kmh < 5 && behindParked) ++queued;
        }
        // The queue by the parked car stays at a few cars: it does not grow with the minutes.
        EXPECT_LE(TrafficOf(screens[i]).stuck, 3) << "dump " << i;
        std::printf("dump %zu: %d driving, %d stuck, %d queued by the parked car\n", i,
                    TrafficOf(screens[i]).driving, TrafficOf(screens[i]).stuck, queued);
    }
    const std::string log = game.ReadFile("game.log");
    EXPECT_GE(Count(log, " - Disabled"), 1) << "far, unseen pedestrians stop";
    EXPECT_GT(Count(log, " - Enabled"), 0);
}

// Half a minute in, the traffic queues behind the player's parked car, the first one stopped by
// its touch; the character walks up to a waiting one, steals it (the traffic car is
// hidden and its drivable twin driven), drives off and gets out: the traffic car is back where
// the twin was left, stopped.
TEST_F(CityRunTest, ATrafficCarStopsForACarInItsWayAndOneIsStolenDrivenAndPutBack) {
    const auto screens = Run(std::string(kFreePlay) +
                             "30 dump\n"
                             "30 joystick Main-Joystick 0 1\n"
                             "30.5 joystick Main-Joystick 0 0\n"
                             "31 button Get-In\n"
                             "36 dump\n"
                             "36 button-down Gas\n"
                             "40 button-up Gas\n"
                             "40 button-down Brake\n"
                             "42 button-up Brake\n"
                             "42 dump\n"
                             "42.2 button Exit-Car\n"
                             "43 dump\n"
                             "43 quit\n");
    ASSERT_EQ(screens.size(), 4u);
    float px = 0, pz = 0;
    const size_t parked = screens[0].find("car \"YOU_Car-01(Clone)\" at (");
    ASSERT_NE(parked, std::string::npos);
    std::sscanf(screens[0].c_str() + parked, "car \"YOU_Car-01(Clone)\" at (%f, %*f, %f)", &px, &pz);
    bool waiting = false;
    for (const TrafficCarSeen& car : TrafficCars(screens[0]))
        waiting = waiting || (car.kmh == 0 && std::abs(static_cast<float>(car.x) - px) < 3.5f &&
                                 static_cast<float>(car.z) > pz && static_cast<float>(car.z) - pz < 8.0f);
    EXPECT_TRUE(waiting) << screens[0];

    EXPECT_NE(screens[1].find(" in a car"), std::string::npos);
    // The drivable twin: a second car of the player's, besides the parked one.
    EXPECT_EQ(Count(screens[1], "car \"YOU_Car-0"), 2);
    EXPECT_NE(screens[1].find(" driven health"), std::string::npos);
    EXPECT_EQ(TrafficOf(screens[1]).hidden, 1);
    EXPECT_NE(screens[2].find(" driven health"), std::string::npos);

    EXPECT_NE(screens[3].find(" on foot"), std::string::npos);
    EXPECT_EQ(Count(screens[3], "car \"YOU_Car-0"), 1) << "the twin is gone";
    EXPECT_EQ(TrafficOf(screens[3]).hidden, 0);
    EXPECT_EQ(TrafficOf(screens[3]).stopped, 1);
    const std::string analytics = game.ReadFile("analytics.jsonl");
    EXPECT_NE(analytics.find("get_in_traffic_car"), std::string::npos);
}

}  // namespace
