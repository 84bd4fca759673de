/*
 * Checks that a spline answers points and directions by normalized distance, and that a walker
 * moves along it at a speed in metres per second. SetUp builds an open street, a closed loop and a
 * walker on the street; the tests change the walker's settings, step time and compare its pose
 * with distances worked out by hand. The street is 10 m long, so 0.1 of normalized position is 1 m
 * there.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/packages/spline/Spline.h"
#include "platform/packages/spline/SplineWalker.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 0.02f) {
    EXPECT_LT(Vector3::Distance(a, b), tolerance) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y
                                                  << "," << b.z;
}

class SplineTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        LoadScene("Splines", [this] {
            // A straight 10 m street, and a loop 20 m to the side.
            street = GameObject::Create("Street")->AddComponent<Spline>();
            street->points = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
            square = GameObject::Create("Square")->AddComponent<Spline>();
            square->transform()->set_position({20, 0, 0});
            // These points are local to the spline's object, so the first corner lies at (20, 0,
            // 0) in the world.
            square->points = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
            square->loop = true;
            GameObject* go = GameObject::Create("Walker");
            walker = go->AddComponent<SplineWalker>();
            walker->spline = street;
            walker->speed = 2.0f;
            walker->mode = SplineWalkerMode::Once;
            walker->startNormalizedPosition = 0.2f;
        });
    }
    Spline* street = nullptr;
    Spline* square = nullptr;
    SplineWalker* walker = nullptr;
};

TEST_F(SplineTest, PointsFollowTheCurveByDistance) {
    EXPECT_NEAR(street->Length(), 10.0f, 1e-3f);
    ExpectNear(street->GetPoint(0), {0, 0, 0});
    ExpectNear(street->GetPoint(0.25f), {0, 0, 2.5f});
    ExpectNear(street->GetPoint(1), {0, 0, 10});
    ExpectNear(street->GetPoint(7), {0, 0, 10});  // clamped on an open spline
    ExpectNear(street->GetDirection(0.5f), {0, 0, 1});
    // The loop passes through its points and closes on itself.
    ExpectNear(square->GetPoint(0), {20, 0, 0});
    ExpectNear(square->GetPoint(1), {20, 0, 0});
    // A loop wraps where the open street clamps: 1.25 is one whole round and a quarter.
    ExpectNear(square->GetPoint(1.25f), square->GetPoint(0.25f));
    // The straight sides add up to 16 m; the curve through the same corners bows outwards and must
    // be longer.
    EXPECT_GT(square->Length(), 16.0f);
}

TEST_F(SplineTest, AWalkerMovesAtItsSpeedRestartsAndTakesANewSpline) {
    Transform* body = walker->transform();
    Step();  // starts at its start position
    // 0.2 of 10 m is the 2 m start, and the first step already walks one frame at 2 m/s on top of
    // it.
    ExpectNear(body->position(), {0, 0, 2.0f + 2.0f * kFrame}, 0.03f);
    StepSeconds(2.0f);
    // Two seconds at 2 m/s are 4 m, or 0.4 of the street; the last term is the frame walked by the
    // first Step.
    EXPECT_NEAR(walker->normalizedPosition, 0.2f + 0.4f + 2.0f * kFrame / 10.0f, 0.01f);
    ExpectNear(body->forward(), {0, 0, 1});
    StepSeconds(5.0f);
    EXPECT_EQ(walker->normalizedPosition, 1.0f) << "a single run stops at the end";
    ExpectNear(body->position(), {0, 0, 10});

    walker->Restart();
    // Restart and SetSpline must place the body at once, as no Step runs before these checks.
    EXPECT_EQ(walker->normalizedPosition, 0.2f);
    ExpectNear(body->position(), {0, 0, 2});

    walker->SetSpline(square);
    ExpectNear(body->position(), square->GetPoint(0.2f));
    walker->mode = SplineWalkerMode::Loop;
    // At 2 m/s, half the length in seconds is exactly one round, so the position comes back to its
    // start of 0.2.
    StepSeconds(square->Length() / 2.0f);
    EXPECT_NEAR(walker->normalizedPosition, 0.2f, 0.02f) << "once round";
}

TEST_F(SplineTest, APingPongWalkerTurnsBackAtTheEnd) {
    walker->mode = SplineWalkerMode::PingPong;
    // Set before the first Step, since that is when the walker takes up its start position.
    walker->startNormalizedPosition = 0.9f;
    Step();
    // From 9 m, 1 m reaches the end and the other 1 m leads back to 9 m, hence 0.9 again but
    // facing -z.
    StepSeconds(1.0f);  // 2 m on: past the end by 1 m
    EXPECT_FALSE(walker->goingForward());
    EXPECT_NEAR(walker->normalizedPosition, 0.9f, 0.02f);
    ExpectNear(walker->transform()->forward(), {0, 0, -1});
}

}  // namespace
