/*
 * Checks the scalar math helpers, mostly through tables that pair an input with its expected
 * result. The smoothing tests instead run a loop of fixed 1/60 second frames, feeding each result
 * and the velocity back into the next call, and check every step as well as the end. Noise and
 * gamma are checked by properties such as range, repeatability and round trips. No state passes
 * from one test to another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"

using engine::Mathf;

TEST(MathfTest, InterpolationAndAngleHelpers) {
    // Each actual value is computed while the table is built. LerpAngle does not wrap its result:
    // from 350 towards 10 the short way is +20, so halfway is 360, not 0. DeltaAngle gives +180
    // for a half turn, and 725 is two turns plus 5. An empty InverseLerp range gives 0 instead of
    // dividing by zero, and an empty list has a maximum of 0. The integer Clamp result needs the
    // float cast because braces reject a narrowing conversion.
    const struct {
        const char* what;
        float actual, expected;
    } cases[] = {
        {"Lerp clamps above", Mathf::Lerp(0, 10, 1.5f), 10},
        {"Lerp clamps below", Mathf::Lerp(0, 10, -1), 0},
        {"LerpUnclamped", Mathf::LerpUnclamped(0, 10, 1.5f), 15},
        {"LerpAngle across 360", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle back across 0", Mathf::LerpAngle(10, 350, 0.5f), 0},
        {"InverseLerp", Mathf::InverseLerp(10, 20, 15), 0.5f},
        {"InverseLerp clamps", Mathf::InverseLerp(10, 20, 30), 1},
        {"InverseLerp reversed", Mathf::InverseLerp(20, 10, 12), 0.8f},
        {"InverseLerp of an empty range", Mathf::InverseLerp(5, 5, 7), 0},
        {"Repeat negative", Mathf::Repeat(-1, 3), 2},
        {"Repeat wraps", Mathf::Repeat(7.5f, 3), 1.5f},
        {"PingPong rising", Mathf::PingPong(1, 3), 1},
        {"PingPong falling", Mathf::PingPong(4, 3), 2},
        {"PingPong negative", Mathf::PingPong(-1, 3), 1},
        {"DeltaAngle across 0", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle backwards", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle many turns", Mathf::DeltaAngle(0, 725), 5},
        {"DeltaAngle half turn", Mathf::DeltaAngle(0, 180), 180},
        {"MoveTowards steps", Mathf::MoveTowards(0, 10, 3), 3},
        {"MoveTowards stops on target", Mathf::MoveTowards(9, 10, 3), 10},
        {"MoveTowards downwards", Mathf::MoveTowards(0, -10, 3), -3},
        {"MoveTowardsAngle across 0", Mathf::MoveTowardsAngle(350, 10, 5), 355},
        {"SmoothStep midpoint", Mathf::SmoothStep(0, 10, 0.5f), 5},
        {"SmoothStep clamps", Mathf::SmoothStep(0, 10, 2), 10},
        {"Sign of zero", Mathf::Sign(0), 1},
        {"Sign negative", Mathf::Sign(-0.5f), -1},
        {"Clamp01", Mathf::Clamp01(1.5f), 1},
        {"Min of list", Mathf::Min({3.0f, -1.0f, 2.0f}), -1},
        {"Max of list", Mathf::Max({3.0f, -1.0f, 2.0f}), 3},
        {"Clamp of mixed types", Mathf::Clamp(1.5f, 0, 1), 1},
        {"Clamp of ints stays int", float(Mathf::Clamp(7, 0, 5)), 5},
        {"Min of mixed types", Mathf::Min(3, 2.5f), 2.5f},
        {"Abs of a double", Mathf::Abs(-0.25), 0.25f},
        {"Max of empty list", Mathf::Max(std::initializer_list<float>{}), 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
}

TEST(MathfTest, RoundingSendsHalvesToTheEvenNeighbour) {
    // Ties go to the even neighbour, so 1.5 and 2.5 both round to 2 and -0.5 rounds to 0. Floor
    // and ceil follow the number line, not the distance from zero: -1.5 gives -2 and -1.
    const struct {
        float in;
        int round, floor, ceil;
    } cases[] = {{0.5f, 0, 0, 1},   {1.5f, 2, 1, 2},   {2.5f, 2, 2, 3},   {-0.5f, 0, -1, 0},
                 {-1.5f, -2, -2, -1}, {2.49f, 2, 2, 3}, {-2.51f, -3, -3, -2}, {3.0f, 3, 3, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), float(c.round)) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // The tolerance is relative: a gap of 0.5 passes at a million, while 0.0001 fails at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    // Close to zero the tolerance shrinks too, so even 1e-30 differs from 0. Code that needs a
    // fixed margin around zero can't use this helper.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    // The cases cover rising, falling, a speed cap and a smooth time of zero, which must still
    // settle on the target.
    const struct {
        float from, to, smoothTime, maxSpeed;
    } cases[] = {{0, 10, 0.3f, Mathf::Infinity}, {10, -5, 0.1f, Mathf::Infinity},
                 {0, 100, 1.0f, 20.0f},          {0, 1, 0.0f, Mathf::Infinity}};
    for (const auto& c : cases) {
        float value = c.from;
        // SmoothDamp updates velocity through the reference. It has to outlive the frame loop and
        // start at zero for each case, or the motion would begin with a leftover speed.
        float velocity = 0;
        float previous = value;
        // 1200 frames are 20 seconds. The capped case needs at least 5 of them, as it covers 100
        // units at no more than 20 per second.
        for (int frame = 0; frame < 1200; ++frame) {
            value = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, 1.0f / 60);
            // Moves monotonically towards the target and never past it.
            EXPECT_LE(std::fabs(c.to - value), std::fabs(c.to - previous) + 1e-5f);
            // The gap left and the starting gap must share a sign, which works for falling cases
            // too: from 10 to -5 both are negative until the target is reached.
            EXPECT_GE((c.to - value) * (c.to - c.from), 0.0f);
            if (c.maxSpeed != Mathf::Infinity) {
                // A cap of 20 per second allows about 0.333 per frame; the margin covers rounding.
                EXPECT_LE(std::fabs(value - previous), c.maxSpeed / 60 + 1e-3f);
            }
            previous = value;
        }
        EXPECT_NEAR(value, c.to, 1e-3f) << c.from << " -> " << c.to;
    }
}

TEST(MathfTest, SmoothDampWithNoTimePassingKeepsAFiniteVelocity) {
    // With a zero time step, a velocity worked out as change over time would be 0 / 0, which is
    // NaN. The second call reuses the same variable, so a bad velocity would also show up there.
    float velocity = 0;
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, Mathf::Infinity, 1.0f / 60), 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathfTest, PowersOfTwo) {
    // Zero and negative numbers are not powers and map to 1. Ties go up: 3 lies midway between 2
    // and 4 and gives 4, 6 gives 8, but 5 is nearer to 4.
    const struct {
        int in;
        bool isPower;
        int next, closest;
    } cases[] = {{0, false, 1, 1},   {1, true, 1, 1},     {2, true, 2, 2},   {3, false, 4, 4},
                 {5, false, 8, 4},   {6, false, 8, 8},    {1024, true, 1024, 1024},
                 {-4, false, 1, 1},  {1000, false, 1024, 1024}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPower) << c.in;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
    }
}

TEST(MathfTest, SmoothDampAngleTurnsTheShortWay) {
    float angle = 350;
    float velocity = 0;
    for (int frame = 0; frame < 300; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
        EXPECT_GE(angle, 350.0f - 1e-3f);  // never turns back down through 180
    }
    // The angle is not wrapped and ends near 370, so it is compared with 10 through DeltaAngle,
    // which ignores whole turns.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0.0f, 1e-3f);
}

TEST(MathfTest, PerlinNoiseIsRepeatableSmoothAndInRange) {
    // The extremes start at the wrong ends of the range so that samples can only pull them apart.
    float low = 1;
    float high = 0;
    for (int i = 0; i < 2000; ++i) {
        // The path runs diagonally from (-50, 20) to about (96, -42), so both coordinates take
        // negative and positive values.
        const float x = -50.0f + i * 0.073f;
        const float y = 20.0f - i * 0.031f;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_EQ(Mathf::PerlinNoise(x, y), n);
        EXPECT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f);
        low = Mathf::Min(low, n);
        high = Mathf::Max(high, n);
    }
    EXPECT_LT(low, 0.3f);  // it varies
    EXPECT_GT(high, 0.7f);
}

TEST(MathfTest, GammaAndLinearAreInverse) {
    for (const float c : {0.0f, 0.01f, 0.04f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(c)), c, 1e-5f) << c;
    }
    // The round trip alone would accept any matching pair of curves; this value pins the sRGB one.
    // A plain power of 2.2 would give about 0.218.
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
}
