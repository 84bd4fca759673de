/*
 * Checks rotations by what they do to known vectors and by the angle left between two rotations.
 * Components are seldom compared, since a quaternion and its negative turn vectors alike and one
 * rotation can have several sets of Euler angles. The tests fix the handedness, the order of the
 * Euler axes, the range of the angles read back and the results for inputs without a clear
 * direction.
 */
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "NearVector.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Same rotation (q and -q are the same rotation).
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float degrees = 0.01f) {
    // The angle is the same for either sign, so q and -q pass, which a comparison of components
    // would refuse.
    const float angle = Quaternion::Angle(a, b);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace

TEST(QuaternionTest, AxisRotationsFollowTheLeftHandedConvention) {
    // This fixes the handedness: a positive quarter turn about up takes +z to +x. In a
    // right-handed reading of the angle it would go the other way for the same axes' cross
    // product.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(),
                     Vector3::right()));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    const struct {
        float x, y, z;
    } cases[] = {{30, 45, 60}, {-20, 170, 5}, {80, -100, 250}, {10, 0, -90}};
    for (const auto& c : cases) {
        // A product applies its right factor first, so reading from the right gives z, then x,
        // then y. Swapping factors changes the result once two angles are non-zero.
        const Quaternion composed = Quaternion::AngleAxis(c.y, Vector3::up()) *
                                    Quaternion::AngleAxis(c.x, Vector3::right()) *
                                    Quaternion::AngleAxis(c.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(c.x, c.y, c.z), composed))
            << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    // Angles are wrapped into [0, 360): -10 reads as 350 and 400 as 40. The tiny negative angle
    // must come out just below 360, not as 360 itself. Pitch stays within 90 degrees either way,
    // because beyond that the same rotation may read back as a different triple.
    const struct {
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{0, 0.25f, 0}, {0, 0.25f, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, -0.0001f, 0}, {0, 359.9999f, 0}},
        {{45, 400, 0}, {45, 40, 0}},
        {{89, 30, 10}, {89, 30, 10}},
        {{-89, 30, 10}, {271, 30, 10}},
    };
    for (const auto& c : cases) {
        const Vector3 read = Quaternion::Euler(c.in).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            EXPECT_LT(read[axis], 360.0f);
        }
        // The tolerance bounds the distance over all three angles together, not each one alone.
        EXPECT_TRUE(Near(read, c.out, 2e-3f)) << c.in.x << ", " << c.in.y << ", " << c.in.z;
    }
}

TEST(QuaternionTest, EulerAnglesRebuildTheRotationAtAQuarterTurnPitch) {
    // At a pitch of 90 or -90 degrees yaw and roll turn about the same line, so many triples
    // describe one rotation. The angles read back may differ from the input, and only the rotation
    // rebuilt from them is compared.
    const Vector3 cases[] = {{90, 0, 0}, {90, 30, 0}, {90, 30, 40}, {-90, 10, 20}, {270, 200, 0},
                             {89.99f, 45, 45}, {180, 0, 0}, {0, 180, 180}};
    for (const Vector3& angles : cases) {
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 read = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q, 0.05f))
            << angles.x << ", " << angles.y << ", " << angles.z << " read back as " << read.x
            << ", " << read.y << ", " << read.z;
    }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpUpright) {
    const Vector3 direction = Vector3(1, 2, 3).normalized();
    const Quaternion q = Quaternion::LookRotation(direction);
    EXPECT_TRUE(Near(q * Vector3::forward(), direction));
    // A level right vector means no roll about the view direction. That also holds upside down, so
    // the next check asks for up to keep a positive y.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);
    EXPECT_GT((q * Vector3::up()).y, 0.0f);

    // A zero vector has no direction, so the result is no rotation at all.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::back()) * Vector3::forward(),
                     Vector3::back()));
    // Looking straight up is parallel to the default up vector, which leaves the roll open. Only
    // the forward direction is checked.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionIntoTheOther) {
    // The lengths differ on purpose of direction only: (0, 0, 2) and (3, 3, 0) count as
    // directions. For opposite vectors any perpendicular axis will do, so the axis itself is not
    // checked.
    const struct {
        Vector3 from, to;
    } cases[] = {{{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {3, 3, 0}},  {{1, 2, 3}, {1, 2, 3}},
                 {{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, 0, -5}}, {{0, 1, 0}, {0, -1, 0}}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
        // Reaching the target is not enough: the turn must be no larger than the angle between the
        // vectors, which is 180 degrees for the opposite pairs and 0 for the equal one.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to),
                    0.01f);
    }
}

TEST(QuaternionTest, SlerpAndRotateTowardsTakeTheShortWay) {
    // These yaws are 20 degrees apart through 0 and 340 the other way, so halfway along the short
    // path is the identity.
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity()));
    // The sign of a quaternion does not change the path.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));  // t is clamped
    // Without clamping, t = 2 goes on past b: 10 - 2 * 20 = -30, the same as 330.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 330, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::identity()));

    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 5.0f), Quaternion::Euler(0, 5, 0)));
    // A limit of 90 is more than the 20 degrees left, so the turn stops at b.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 90.0f), b));
    EXPECT_NEAR(Quaternion::Angle(a, b), 20.0f, 0.01f);
    // This is an exact comparison, so rounding in the dot product must not leave a small angle
    // between equal rotations.
    EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
}

TEST(QuaternionTest, InverseUndoesAndAngleAxisRoundTrips) {
    const Quaternion q = Quaternion::Euler(20, 75, -40);
    const Vector3 p{1, -2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * p), p));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));

    float angle = 0;
    Vector3 axis;
    // The axis is not of unit length; it is normalized on the way in, so the unit axis comes back.
    Quaternion::AngleAxis(70, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity());
}
