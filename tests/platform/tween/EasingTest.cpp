/*
 * Checks Easing::Evaluate as a pure function, without a fixture or a clock. A table of curve, time
 * and expected value drives the first test, so another sample is one more row. The second test
 * walks the enum for what the curves share, exact end points and clamped time, and the third
 * passes the extra overshoot argument that the table leaves at its default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/tween/Easing.h"

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;

// Values of the standard curves worked out by hand from their textbook formulas.
struct EasePoint {
    Ease ease;
    float t;
    double expected;
};

const EasePoint kPoints[] = {
    {Ease::Linear, 0.3f, 0.3},
    {Ease::InSine, 0.5f, 1.0 - std::cos(kPi / 4.0)},
    {Ease::OutSine, 0.5f, std::sin(kPi / 4.0)},
    {Ease::InOutSine, 0.25f, (1.0 - std::cos(kPi * 0.25)) / 2.0},
    {Ease::InQuad, 0.5f, 0.25},
    {Ease::OutQuad, 0.5f, 0.75},
    {Ease::InOutQuad, 0.25f, 0.125},
    {Ease::InOutQuad, 0.75f, 0.875},
    {Ease::InCubic, 0.5f, 0.125},
    {Ease::OutCubic, 0.5f, 0.875},
    {Ease::InOutCubic, 0.25f, 4.0 * 0.25 * 0.25 * 0.25},
    {Ease::InQuart, 0.5f, 0.0625},
    {Ease::OutQuart, 0.5f, 0.9375},
    {Ease::InOutQuart, 0.75f, 1.0 - std::pow(0.5, 4) / 2.0},
    {Ease::InQuint, 0.5f, 0.03125},
    {Ease::OutQuint, 0.5f, 0.96875},
    {Ease::InOutQuint, 0.25f, 16.0 * std::pow(0.25, 5)},
    {Ease::InExpo, 0.5f, std::pow(2.0, -5.0)},
    {Ease::OutExpo, 0.5f, 1.0 - std::pow(2.0, -5.0)},
    {Ease::InOutExpo, 0.25f, std::pow(2.0, -5.0) / 2.0},
    {Ease::InCirc, 0.5f, 1.0 - std::sqrt(0.75)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
    {Ease::InOutCirc, 0.25f, (1.0 - std::sqrt(0.75)) / 2.0},
    {Ease::InBack, 0.5f, 2.70158 * 0.125 - 1.70158 * 0.25},
    {Ease::OutBack, 0.5f, 1.0 - 2.70158 * 0.125 + 1.70158 * 0.25},
    {Ease::InOutBack, 0.25f, (0.25 * (3.5949095 * 0.5 - 2.5949095)) / 2.0},
    {Ease::InElastic, 0.5f, -std::pow(2.0, -5.0) * std::sin((5.0 - 10.75) * 2.0 * kPi / 3.0)},
    {Ease::OutElastic, 0.5f, std::pow(2.0, -5.0) * std::sin((5.0 - 0.75) * 2.0 * kPi / 3.0) + 1.0},
    {Ease::InOutElastic, 0.25f, -(std::pow(2.0, -5.0) * std::sin((5.0 - 11.125) * 2.0 * kPi / 4.5)) / 2.0},
    {Ease::OutBounce, 0.2f, 7.5625 * 0.04},
    {Ease::OutBounce, 0.5f, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75},
    {Ease::OutBounce, 0.9f, 7.5625 * std::pow(0.9 - 2.25 / 2.75, 2) + 0.9375},
    {Ease::InBounce, 0.5f, 1.0 - (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75)},
    {Ease::InOutBounce, 0.75f, (1.0 + 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75) / 2.0},
};

TEST(EasingTest, CurvesMatchTheStandardFormulas) {
    for (const EasePoint& p : kPoints) {
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t;
    }
}

TEST(EasingTest, EveryCurveRunsFromZeroToOneAndClampsTime) {
    // Counting through the enum needs Linear first, InOutBounce last and no gaps between; a curve
    // declared after InOutBounce would not be visited.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // Exact comparison on purpose: the bare formula of InExpo gives 2^-10 at time 0, so a
        // curve has to return its end values exactly, not nearly.
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f) << e;
    }
}

TEST(EasingTest, OvershootShapesTheBackCurves) {
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125, 1e-6);  // no overshoot: a cubic
    // At 0.5 an overshoot of 3 gives 4 * 0.125 - 3 * 0.25 = -0.25, while the default gives about
    // -0.088: more overshoot dips deeper.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.5f, 3.0f), Easing::Evaluate(Ease::InBack, 0.5f));
}

}  // namespace
}  // namespace engine
