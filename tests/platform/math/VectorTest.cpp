/*
 * Checks the float and integer vector types: equality, conversions, directions, angles and
 * smoothing. Many expectations use the vectors' own ==, which allows a small difference, so the
 * first test pins how wide that margin is. Others use Near, with its larger tolerance, where
 * square roots or angles add rounding. The smoothing test steps a position through fixed frames,
 * carrying the velocity from call to call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Vector2.h"
#include "platform/math/Vector2Int.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector3Int.h"
#include "platform/math/Vector4.h"
#include "NearVector.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;

TEST(VectorTest, EqualityIsApproximate) {
    // The margin lies between these two lines: a difference of 5e-6 is equal and 2e-5 is not.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1 + 5e-6f, 2, 3));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1 + 2e-5f, 2, 3));
    EXPECT_EQ(Vector2(1, 2), Vector2(1, 2 + 5e-6f));
    EXPECT_NE(Vector2(1, 2), Vector2(1, 2 + 2e-5f));
    EXPECT_EQ(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4 + 5e-6f));
}

TEST(VectorTest, ConversionsBetweenSizes) {
    const Vector3 fromPlane = Vector2(1, 2);
    EXPECT_EQ(fromPlane, Vector3(1, 2, 0));
    const Vector2 dropped = Vector3(1, 2, 3);
    EXPECT_EQ(dropped, Vector2(1, 2));
    // The added w is 0, not 1, so multiplying this vector by a matrix would leave out the
    // translation column.
    const Vector4 homogeneous = Vector3(1, 2, 3);
    EXPECT_EQ(homogeneous, Vector4(1, 2, 3, 0));
    // Going back drops w without dividing by it; a perspective divide would have given a quarter
    // of each component.
    const Vector3 back = Vector4(1, 2, 3, 4);
    EXPECT_EQ(back, Vector3(1, 2, 3));
    const Vector2 cell = Vector2Int(3, -4);
    EXPECT_EQ(cell, Vector2(3, -4));
    const Vector3 voxel = Vector3Int(1, 2, 3);
    EXPECT_EQ(voxel, Vector3(1, 2, 3));
}

TEST(VectorTest, NormalizeAndAnglesOfDegenerateVectors) {
    // A length of 1e-6 is too short to give a reliable direction, so the result is zero, not (1,
    // 0, 0).
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector2(0, 0).normalized(), Vector2::zero());
    EXPECT_EQ(Vector4(0, 0, 0, 0).normalized(), Vector4::zero());
    EXPECT_NEAR(Vector3(3, 0, 4).normalized().magnitude(), 1.0f, 1e-6f);
    // A zero vector has no direction; the angle is 0 where dividing by its length would give NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_EQ(Vector3::Project(Vector3::one(), Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(VectorTest, Vector3Operations) {
    // Slerp blends length and direction apart: from length 1 to length 3, halfway is length 2 at
    // 45 degrees. Between opposite vectors the path is open, so only the length is checked, stored
    // in x to fit the table. RotateTowards takes its limit in radians, plus a second limit for the
    // change in length: with 0 the vector turns by PI / 4 but keeps length 1. With 3 and 5 both
    // limits exceed what is left, so it lands on the target.
    const struct {
        const char* what;
        Vector3 actual, expected;
    } cases[] = {
        {"Cross right x up is forward", Vector3::Cross(Vector3::right(), Vector3::up()),
         Vector3::forward()},
        {"Project", Vector3::Project({2, 3, 4}, {0, 2, 0}), {0, 3, 0}},
        {"ProjectOnPlane", Vector3::ProjectOnPlane({2, 3, 4}, {0, 5, 0}), {2, 0, 4}},
        {"Reflect", Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}},
        {"Lerp clamps", Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2), {10, 0, 0}},
        {"LerpUnclamped", Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2), {20, 0, 0}},
        {"MoveTowards steps", Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0}},
        {"MoveTowards arrives", Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), {1, 0, 0}},
        {"ClampMagnitude", Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}},
        {"ClampMagnitude short", Vector3::ClampMagnitude({0, 1, 0}, 5), {0, 1, 0}},
        {"Scale", Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}},
        {"Slerp a quarter turn", Vector3::Slerp({1, 0, 0}, {0, 0, 3}, 0.5f),
         Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 2},
        {"Slerp opposite stays on the circle",
         Vector3(Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f).magnitude(), 0, 0), {1, 0, 0}},
        {"Slerp clamps", Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 3), {0, 1, 0}},
        {"RotateTowards turns by the limit",
         Vector3::RotateTowards({1, 0, 0}, {0, 0, 2}, Mathf::PI / 4, 0),
         Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f))},
        {"RotateTowards arrives", Vector3::RotateTowards({1, 0, 0}, {0, 0, 2}, 3, 5), {0, 0, 2}},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(c.actual, c.expected)) << c.what;

    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, -7}), 90.0f, 1e-4f);
    // The sign depends on the axis and the order: forward to right about up is positive, and
    // swapping the two vectors makes it negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90,
                1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90,
                1e-4f);
}

TEST(VectorTest, Vector2Operations) {
    // In 2D, counterclockwise is positive, so right to up is +90. Perpendicular turns the same
    // way.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 1}, {-1, 1}), 90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up()), Vector2(1, 1));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 3), Vector2(0, 3));
    EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5), Vector2(3, 4));
    Vector2 v{3, 4};
    EXPECT_EQ(v[1], 4.0f);
    // Normalize changes the vector in place, unlike normalized(): (3, 4) has length 5 and becomes
    // (0.6, 0.8).
    v.Normalize();
    EXPECT_EQ(v, Vector2(0.6f, 0.8f));
}

TEST(VectorTest, SmoothDampOfVectorsArrivesWithoutOvershoot) {
    Vector3 position{0, 0, 0};
    // SmoothDamp keeps its speed here between frames, so the variable must be declared outside the
    // loop.
    Vector3 velocity;
    const Vector3 target{3, -4, 12};
    for (int frame = 0; frame < 600; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.2f, 30.0f, 1.0f / 60);
        // The dot product is positive while some of the way along the target direction is left and
        // turns negative once the position has passed it. The small margin allows for rounding.
        EXPECT_GE(Vector3::Dot(target - position, target), -1e-4f);
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));

    Vector2 flat{0, 0};
    Vector2 flatVelocity;
    for (int frame = 0; frame < 600; ++frame) {
        flat = Vector2::SmoothDamp(flat, {5, 5}, flatVelocity, 0.2f, Mathf::Infinity, 1.0f / 60);
    }
    EXPECT_EQ(flat, Vector2(5, 5));
    // Arriving is not enough: the speed must also have died down, or the next frames would carry
    // the point on.
    EXPECT_LT(flatVelocity.magnitude(), 1e-3f);
}

TEST(VectorTest, IntegerVectors) {
    // Halves go to the even neighbour on each axis, so 1.5 and 2.5 both give 2. Below, -1.5 gives
    // -2 and 0.5 gives 0.
    EXPECT_EQ(Vector2Int::RoundToInt({1.5f, 2.5f}), Vector2Int(2, 2));
    // Floor goes down even below zero, so -0.5 lands in cell -1, where cutting off the fraction
    // would give 0.
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.9f}), Vector2Int(-1, 1));
    EXPECT_EQ(Vector2Int::CeilToInt({-0.5f, 1.1f}), Vector2Int(0, 2));
    EXPECT_EQ(Vector3Int::RoundToInt({-1.5f, 0.5f, 3.6f}), Vector3Int(-2, 0, 4));
    EXPECT_EQ(Vector2Int(3, 4).sqrMagnitude(), 25);
    EXPECT_EQ(Vector2Int::Distance({0, 0}, {3, 4}), 5.0f);
    // The differences are 2, 3 and 6, and the root of 4 + 9 + 36 is 7.
    EXPECT_EQ(Vector3Int::Distance({1, 1, 1}, {3, 4, 7}), 7.0f);
    EXPECT_EQ(Vector3Int(1, 2, 3) * 2 - Vector3Int::one(), Vector3Int(1, 3, 5));
}
