/*
 * Checks the random generator by replaying sequences and by testing many samples against their
 * limits. The generator is static and shared, so every draw moves it on for later calls. Only the
 * first test sets a seed; the others must hold from whatever state they find.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/math/Random.h"

using engine::Quaternion;
using engine::Random;

namespace {

// Each call moves the shared generator on by count draws, so two calls return the same list only
// if the state is reset between them.
std::vector<float> Draw(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::value());
    return values;
}

}  // namespace

TEST(RandomTest, SeedAndStateRepeatTheSequence) {
    Random::InitState(42);
    const std::vector<float> first = Draw(20);
    Random::InitState(42);
    EXPECT_EQ(Draw(20), first);
    Random::InitState(43);
    EXPECT_NE(Draw(20), first);

    // The state is taken in the middle of a sequence, after 20 draws, so restoring it must resume
    // there and not at the seed.
    const Random::State saved = Random::GetState();
    const std::vector<float> after = Draw(10);
    Random::SetState(saved);
    EXPECT_EQ(Draw(10), after);
}

TEST(RandomTest, IntegerRangesExcludeTheUpperEnd) {
    // The first bound is included and the second is not, even when reversed: (5, 2) gives 3 to 5.
    // Equal bounds return that value.
    const struct {
        int min, max, low, high;  // expected [low, high]
    } cases[] = {{0, 3, 0, 2}, {-2, 2, -2, 1}, {5, 2, 3, 5}, {7, 7, 7, 7}, {0, 1, 0, 0}};
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.low) << c.min << ".." << c.max;
            ASSERT_LE(v, c.high) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // No range has more than 4 values, so 400 draws are all but certain to hit each one.
        EXPECT_EQ(seen.size(), size_t(c.high - c.low + 1)) << c.min << ".." << c.max;
    }
    // The full span of int does not overflow.
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, which does not fit in an int.
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        const float reversed = Random::Range(5.0f, -5.0f);
        ASSERT_GE(reversed, -5.0f);
        ASSERT_LE(reversed, 5.0f);
        const float unit = Random::value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, GeometricSamplesStayInTheirShapes) {
    for (int i = 0; i < 500; ++i) {
        // Comparing squared lengths works because the radius is 1.
        EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = Random::rotation();
        // A quaternion's dot product with itself is its squared length, so this checks that it is
        // a unit one.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}
