/*
 * Drives a simulated car with a racer component and checks the steering, gas and brake it
 * produces, along with its waypoint and lap counts. The tests set up a scene and a car, usually
 * lay a route, and add the racer last. They then run frames and read the racer's fields or those
 * of the car controller it feeds. Some tests let the car drive freely, while others force its
 * speed or its zone fields to isolate one rule.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../platform/packages/vehicle/CarFixture.h"
#include "carcustom/CarCustomization.h"
#include "city/VDM_AIBrakeZone.h"
#include "city/VDM_RacerAI.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/packages/vehicle/VDM_AIWaypointsContainer.h"

namespace {

using namespace engine;

// Holds the car and racer of the running test and the helpers that build them. Both pointers refer
// to components in the loaded scene, so they must be set again after a new scene is loaded.
class VDM_RacerAITest : public engine::testing::CarTest {
protected:
    static VDM_AIWaypointsContainer* Route(std::initializer_list<Vector3> points) {
        auto* route = GameObject::Create("Race Route")->AddComponent<VDM_AIWaypointsContainer>();
        for (Vector3 p : points) {
            GameObject* point = GameObject::Create("Waypoint");
            point->transform()->SetParent(route->transform(), false);
            // The world position is set after parenting, so the points given are world coordinates
            // wherever the route object stands. The order of the points is the driving order.
            point->transform()->set_position(p);
            route->waypoints.push_back(point->transform());
        }
        return route;
    }
    // A settled car on the test floor with a racer that drives toward one far waypoint.
    VDM_RacerAI* Racer(Vector3 waypoint = {0, 0, 300}) {
        LoadScene("Race", [] { Floor(); });
        car = SettledCar();
        Route({waypoint});
        racer = car->gameObject()->AddComponent<VDM_RacerAI>();
        return racer;
    }
    // Puts the car at kmh along its nose and runs one physics step.
    void AtSpeed(float kmh) {
        // Dividing by 3.6 turns km/h into m/s: 90 km/h gives 25 m/s. Setting the velocity outright
        // skips the acceleration, so the next step already sees the speed under test.
        car->rigid->set_velocity(car->transform()->forward() * (kmh / 3.6f));
        Frames(1);
    }

    VDM_CarController* car = nullptr;
    VDM_RacerAI* racer = nullptr;
};

TEST_F(VDM_RacerAITest, LapsTheClosedRouteSlowingInTheCurves) {
    LoadScene("Race", [] {
        // The box is 1 m high and centred at -0.5, so its top lies at y = 0. It reaches 120 m from
        // the centre on both axes, which leaves room outside the 110 m limit checked below.
        Box("Ground", {0, -0.5f, 0}, {240, 1, 240});
        GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
        // The route is a square with 80 m sides. The car starts on its fourth corner, so the first
        // leg runs straight along +z.
        Route({{-40, 0, 40}, {40, 0, 40}, {40, 0, -40}, {-40, 0, -40}});
    });
    car = MakeCar("Racer", {-40, 0.5f, -40});
    Frames(50);
    racer = car->gameObject()->AddComponent<VDM_RacerAI>();
    racer->nextWaypointPassRadius = 12;
    float curveBrake = 0.0f;
    // The cap of 3000 frames makes a racer that never finishes fail the lap check instead of
    // hanging the test.
    for (int i = 0; i < 60 * 50 && racer->lap < 2; ++i) {
        Frames(1);
        // Braking comes and goes, so the peak is kept; the value after the last frame would say
        // nothing about the corners.
        curveBrake = std::max(curveBrake, racer->brakeInput);
        ASSERT_LT(car->transform()->position().magnitude(), 110.0f) << "left the ground";
    }
    EXPECT_EQ(racer->lap, 2);
    EXPECT_EQ(racer->currentWaypoint, 0);
    // Two laps of four waypoints make 8 passes, and the index has wrapped to 0 again.
    EXPECT_EQ(racer->totalWaypointPassed, 8);
    EXPECT_GT(curveBrake, 0.1f);  // it braked in the corners, where it steered hard
}

TEST_F(VDM_RacerAITest, AWaypointWithinThePassRadiusIsPassedAndTheLastLeadsBackToTheFirst) {
    LoadScene("Race", [] { Floor(); });
    car = SettledCar();
    // Both points lie within the default pass radius of the standing car, so no driving is needed.
    // The index goes 0, 1, 0 and that wrap counts as one lap.
    Route({{0, 0, 39}, {0, 0, 39.5f}});
    racer = car->gameObject()->AddComponent<VDM_RacerAI>();
    Frames(2);
    EXPECT_EQ(racer->lap, 1);
    EXPECT_EQ(racer->totalWaypointPassed, 2);
    EXPECT_EQ(racer->currentWaypoint, 0);
}

TEST_F(VDM_RacerAITest, BrakesInCurvesAtSpeedAndInBrakeZonesDownToTheirTarget) {
    // A waypoint hard to the right on a meshed ground: the navigator asks for full steering.
    LoadScene("Race", [] {
        Box("Ground", {0, -0.5f, 0}, {120, 1, 120});
        GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
        Route({{50, 0, 0}});
    });
    car = SettledCar();
    racer = car->gameObject()->AddComponent<VDM_RacerAI>();
    Frames(5);
    struct Case {
        const char* name;
        bool inZone;
        // A negative brake marks the row whose brake is checked against the actual steering; its
        // gas value is not read. In the zone 50 rows the expected 0.5 is the gap to the target
        // over the target: (75 - 50) / 50 for the brake and (50 - 25) / 50 for the gas.
        float target, kmh, gas, brake;
    } cases[] = {
        {"curve below 25 km/h: no brake", false, 0, 20, 0.9f, 0},  // gas 1 - |steer| / 10
        {"curve at 30 km/h", false, 0, 30, -1, -1},  // brake 0.25 x the steering
        {"zone 50 at 75", true, 50, 75, 0, 0.5f},
        {"zone 50 at 25", true, 50, 25, 0.5f, 0},
        {"zone with target 0", true, 0, 20, 0, 1},
    };
    for (const Case& c : cases) {
        // The zone fields are written directly, so these rows test the speed rule without any
        // trigger volume.
        racer->inBrakeZone = c.inZone;
        racer->maximumSpeedInBrakeZone = c.target;
        // The car moves and turns in each row, so it is put back facing +z with the waypoint hard
        // to its right. Its height is kept, which leaves it resting on its wheels.
        car->transform()->SetPositionAndRotation({0, car->transform()->position().y, 0}, Quaternion::identity());
        AtSpeed(c.kmh);
        // With a target of 0, a ratio to the target would divide by zero, so NaN is ruled out by
        // name before the values are compared.
        EXPECT_FALSE(std::isnan(racer->brakeInput) || std::isnan(racer->gasInput)) << c.name;
        if (c.brake < 0) {
            EXPECT_GT(racer->steerInput, 0.9f) << c.name;
            EXPECT_NEAR(racer->brakeInput, 0.25f * racer->steerInput, 1e-4f) << c.name;
            continue;
        }
        EXPECT_NEAR(racer->brakeInput, c.brake, 0.03f) << c.name;
        // While the gearbox is shifting the expected gas is 0, whatever the row says. The
        // tolerance covers speed lost or gained in the step: 1 km/h against a target of 50 shifts
        // the ratio by 0.02.
        EXPECT_NEAR(racer->gasInput, car->changingGear ? 0.0f : c.gas, 0.03f) << c.name;
    }
}

// Off the navigation mesh (none on the floor, one on the road beside it) the racer steers
// straight for its waypoint, asking its navigator for nothing, until the navigator is back on.
TEST_F(VDM_RacerAITest, OffTheMeshItSteersForItsWaypointUntilItsNavigatorIsBackOn) {
    LoadScene("Race", [] {
        Box("Floor", {0, -0.5f, 0}, {200, 1, 200})->gameObject()->AddComponent<NavMeshModifier>()->area =
            NavMesh::NotWalkableArea;
        // The road spans x = 24 to 36 and its top is at 0.05, slightly above the floor. The car
        // starts at the centre, well off it.
        Box("Road", {30, -0.45f, 0}, {12, 1, 200});
        GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
        Route({{30, 0, 60}});
    });
    car = SettledCar();
    racer = car->gameObject()->AddComponent<VDM_RacerAI>();
    Frames(2);
    // The rest of the test means nothing if the navigator already stands on the mesh, so this
    // stops it at once.
    ASSERT_FALSE(racer->navigator->isOnNavMesh());
    EXPECT_GT(racer->steerInput, 0.5f) << "towards the waypoint, ahead on the right";
    bool backOn = false;
    for (int i = 0; i < 50 * 20 && !backOn; ++i) {
        Frames(1);
        backOn = racer->navigator->isOnNavMesh();
    }
    EXPECT_TRUE(backOn);
    // The loop ends on the first frame back on the mesh, so this shows that the car itself drove
    // over towards the road.
    EXPECT_GT(car->transform()->position().x, 20.0f);
}

TEST_F(VDM_RacerAITest, ABrakeZoneTriggerCapsTheSpeedWhileTheCarIsInside) {
    Racer();
    GameObject* zone = GameObject::Create("Brake Zone");
    zone->transform()->set_position({0, 1, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->set_size({10, 4, 10});
    box->set_isTrigger(true);
    zone->AddComponent<VDM_AIBrakeZone>()->targetSpeed = 30;
    Frames(2);
    EXPECT_TRUE(racer->inBrakeZone);
    EXPECT_FLOAT_EQ(racer->maximumSpeedInBrakeZone, 30);
    // Moving the zone 100 m away makes the car leave it without having to drive out. Leaving must
    // clear both the flag and the speed cap.
    zone->transform()->set_position({0, 1, 100});
    Frames(2);
    EXPECT_FALSE(racer->inBrakeZone);
    EXPECT_FLOAT_EQ(racer->maximumSpeedInBrakeZone, 0);
}

TEST_F(VDM_RacerAITest, ObstacleRaysSteerAwayFromWhatTheyHit) {
    struct Pole {
        float angle, distance;
    };
    struct Case {
        const char* name;
        std::vector<Pole> poles;
        // Positive input steers right, so a pole on the right gives a negative value and two equal
        // poles cancel out. The 7 degree rows lose 0.05 for each metre: 0.9 at 2 m, 0.4 at 12 m.
        float rayInput;
        bool ignoreWaypoint;
    } cases[] = {
        {"+7 at 12 m", {{7, 12}}, -0.4f, false},
        {"both 7s at 10 m", {{7, 10}, {-7, 10}}, 0.0f, false},
        {"-7 at 2 m", {{-7, 2}}, 0.9f, true},
        {"left side at 2.25 m", {{-90, 2.25f}}, 0.25f, false},
    };
    for (const Case& c : cases) {
        // A fresh scene for each row keeps the poles of earlier rows out of the rays.
        Racer();
        const Vector3 origin = car->transform()->position() + car->transform()->forward() * 1.35f;
        for (const Pole& p : c.poles) {
            const Quaternion turn = Quaternion::AngleAxis(p.angle, Vector3::up());
            GameObject* pole = GameObject::Create("Pole");
            // The pole is 0.2 m deep and turned to face the origin, so adding half its depth puts
            // its near face exactly at the distance in the table: 12.1 - 0.1 = 12 m.
            pole->transform()->SetPositionAndRotation(origin + turn * car->transform()->forward() * (p.distance + 0.1f),
                                                      turn * car->transform()->rotation());
            pole->AddComponent<BoxCollider>()->set_size({0.4f, 4, 0.2f});
        }
        Frames(2);
        EXPECT_TRUE(racer->raycasting) << c.name;
        EXPECT_NEAR(racer->rayInput, c.rayInput, 0.02f) << c.name;
        EXPECT_EQ(racer->ignoreWaypointNow, c.ignoreWaypoint) << c.name;
    }
}

TEST_F(VDM_RacerAITest, AStuckCarBacksUpAfterTwoSecondsThenDrivesOn) {
    Racer();
    Box("Wall", {0, 1, 2.25f}, {10, 2, 0.2f});  // just in front of the nose
    float t = 0;
    // The 5 s limit ends the wait if the car never reverses. The time keeps adding up in the
    // second loop, whose limit of 15 s therefore counts from the start of the test.
    while (car->direction == 1 && t < 5) {
        Frames(1);
        t += kStep;
    }
    EXPECT_NEAR(t, 2.0f, 0.1f);
    // The loop stops on the frame in which the direction flips, so one more frame runs before the
    // reversing inputs are compared.
    Frames(1);
    EXPECT_EQ(car->direction, -1);
    EXPECT_FLOAT_EQ(car->gasInput, 0.0f);              // reversing: no gas,
    EXPECT_FLOAT_EQ(car->brakeInput, racer->gasInput);  // the brake drives it backwards
    while (car->direction == -1 && t < 15) {
        Frames(1);
        t += kStep;
    }
    EXPECT_EQ(car->direction, 1);
    EXPECT_LT(car->transform()->position().z, -0.5f);  // it backed away from the wall
}

TEST_F(VDM_RacerAITest, TheRacerShowsItsCatalogueLook) {
    LoadScene("Race", [] { Floor(); });
    car = SettledCar();
    auto* look = car->gameObject()->AddComponent<ZQ::CarCustomization::CarCustomization>();
    look->CarId = "car_02";
    Route({{0, 0, 300}});
    car->gameObject()->AddComponent<VDM_RacerAI>();
    // No frame has run since the racer was added, so the look must be available without waiting
    // for one.
    ASSERT_NE(look->CurrentData(), nullptr);
    EXPECT_EQ(look->CurrentData()->CarId, "car_02");
}

TEST_F(VDM_RacerAITest, WithoutAnyWaypointsItLogsAndBrakes) {
    LoadScene("Race", [] { Floor(); });
    car = SettledCar();
    racer = car->gameObject()->AddComponent<VDM_RacerAI>();
    ExpectLog(LogType::Error, "Waypoints Container Couldn't Found!");
    Frames(3);
    EXPECT_FLOAT_EQ(car->brakeInput, 1.0f);
    EXPECT_FLOAT_EQ(car->gasInput, 0.0f);
    // A container without points is a separate case from no container: the message differs, but
    // the car must still hold the brake.
    racer->waypointsContainer = GameObject::Create("Empty")->AddComponent<VDM_AIWaypointsContainer>();
    ExpectLog(LogType::Error, "Waypoints Container Doesn't Have Any Waypoints!");
    Frames(2);
    EXPECT_FLOAT_EQ(car->brakeInput, 1.0f);
}

}  // namespace
