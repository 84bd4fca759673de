/*
 * Runs the transform shortcuts on a fresh object and compares the pose after a known number of
 * steps. Moves, scales and rotations are checked halfway or at their end, while punch and shake
 * are sampled frame by frame, since their path matters as much as where they stop. Tests that
 * require an exact final value step slightly past the duration first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/testing/EngineTest.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

class TransformTweensFixture : public testing::EngineTest {
protected:
    Transform* t = GameObject::Create("subject")->transform();
};

TEST_F(TransformTweensFixture, MovesAndScalesReachTheirEnds) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->set_position({0, 5, 0});
    t->SetParent(parent, false);
    // Move aims at a world position: under a parent at y 5 the local position has to become (1,
    // -3, 3) for this to hold.
    TransformTweens::Move(t, {1, 2, 3}, 1.0f);
    TransformTweens::Scale(t, 2.0f, 1.0f);
    Step(5, 0.25f);
    EXPECT_EQ(t->position(), Vector3(1, 2, 3));
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));

    TransformTweens::LocalMoveY(t, 4.0f, 1.0f)->SetEase(Ease::Linear);
    t->set_localPosition({7, 0, 0});
    Step(2, 0.25f);
    // Changes x in mid-tween and hands back the current y. A tween that wrote a whole stored
    // vector would put x back to 7.
    t->set_localPosition({8, t->localPosition().y, 0});  // the other axes stay free
    Step(2, 0.25f);
    EXPECT_EQ(t->localPosition(), Vector3(8, 4, 0));
    EXPECT_EQ(t->position(), Vector3(8, 9, 0));
}

TEST_F(TransformTweensFixture, EndlessSpinAddsAboutItsOwnAxisUntilKilled) {
    // A turn of -360 degrees in 4 s is -90 per second. After 1 s that reads as 270; after 6 s it
    // is -540, which reads as 180, with the second loop carrying on from the end of the first.
    TransformTweens::LocalRotate(t, {0, 0, -360}, 4.0f, RotateMode::LocalAxisAdd)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Incremental);
    Step(4, 0.25f);  // 1 s: a quarter turn clockwise
    EXPECT_NEAR(t->localEulerAngles().z, 270.0f, 1e-3f);
    Step(20, 0.25f);  // 6 s
    EXPECT_NEAR(t->localEulerAngles().z, 180.0f, 1e-3f);
    EXPECT_EQ(TweenManager::Kill(t), 1);
    Step(4, 0.25f);
    EXPECT_NEAR(t->localEulerAngles().z, 180.0f, 1e-3f);
}

TEST_F(TransformTweensFixture, RotateModes) {
    // Fast: the short way from edge-on back to flat.
    t->set_localRotation(Quaternion::Euler(-90, 0, 0));
    TransformTweens::LocalRotate(t, Vector3::zero(), 1.0f)->SetEase(Ease::Linear);
    Step(2, 0.25f);
    // The angle between rotations is compared because the same pose can be read as different Euler
    // angles, such as -45 and 315.
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::Euler(-45, 0, 0)), 0.0f, 0.1f);
    Step(2, 0.25f);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 0.0f, 0.1f);

    // Beyond 360: a whole turn about y, half of it halfway.
    TransformTweens::Rotate(t, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    Step(2, 0.25f);
    // A whole turn ends in the pose it began with, so this halfway check is what shows that the
    // object turned at all.
    EXPECT_NEAR(t->eulerAngles().y, 180.0f, 1e-3f);
    Step(2, 0.25f);
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::identity()), 0.0f, 0.1f);
}

TEST_F(TransformTweensFixture, PunchSwingsAndReturnsToTheStart) {
    struct Case {
        float elasticity;
        // From scale 1 with a punch of 2, the second swing reaches 1 - 2 * 0.75 * elasticity: -0.5
        // at 1, 0.25 at 0.5, and no swing below the start at 0.
        float lowest;  // the second swing: back past the start by 3/4 of the punch, scaled by elasticity
    } cases[] = {{1.0f, -0.5f}, {0.5f, 0.25f}, {0.0f, 1.0f}};
    for (const Case& c : cases) {
        t->set_localScale(Vector3::one());
        TransformTweens::PunchScale(t, {2, 2, 2}, 1.0f, 4, c.elasticity);
        float highest = 0.0f, lowest = 10.0f;
        // Sampling at 60 frames a second can miss the exact peak of a swing, hence the tolerance
        // of 0.05 below.
        for (int i = 0; i < 60; ++i) {
            Step(1, 1.0f / 60.0f);
            highest = std::max(highest, t->localScale().x);
            lowest = std::min(lowest, t->localScale().x);
        }
        // Sixty float additions of 1/60 may fall just short of 1 s; one more step makes sure the
        // punch has ended before the exact comparison.
        Step(1, 1.0f / 60.0f);
        EXPECT_EQ(t->localScale(), Vector3::one()) << c.elasticity;
        EXPECT_NEAR(highest, 3.0f, 0.05f) << c.elasticity;
        EXPECT_NEAR(lowest, c.lowest, 0.05f) << c.elasticity;
    }
}

TEST_F(TransformTweensFixture, ShakeStaysWithinStrengthIsRepeatableAndReturns) {
    auto shakeOnce = [&](bool snapping) {
        std::vector<Vector3> path;
        t->set_localPosition({10, 10, 10});
        TransformTweens::ShakePosition(t, 1.0f, Vector3{3, 2, 0}, 10, 90, snapping);
        for (int i = 0; i < 30; ++i) {
            Step(1, 1.0f / 30.0f);
            path.push_back(t->localPosition());
        }
        Step(1, 1.0f / 30.0f);
        EXPECT_EQ(t->localPosition(), Vector3(10, 10, 10));
        return path;
    };
    // The same seed before both runs lets the 30 recorded positions be compared exactly. The
    // snapping run further down needs no seed, since it checks only for whole numbers.
    Random::InitState(99);
    const auto first = shakeOnce(false);
    Random::InitState(99);
    EXPECT_EQ(shakeOnce(false), first);
    // Guards against a shake that does nothing, which would pass the limits below without effort.
    bool moved = false;
    for (const Vector3& p : first) {
        EXPECT_LE(std::fabs(p.x - 10), 3.0f + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 10), 2.0f + 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 10.0f);
        moved = moved || p != Vector3(10, 10, 10);
    }
    EXPECT_TRUE(moved);
    for (const Vector3& p : shakeOnce(true)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

}  // namespace
}  // namespace engine
