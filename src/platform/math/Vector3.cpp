/*
 * Implements the longer Vector3 operations: normalizing, interpolation, stepping towards a target,
 * angles, projection and damping. Turning is shared: SlerpUnclamped and RotateTowards reduce their
 * inputs to unit directions, let TurnDirection rotate them through a Quaternion, and handle length
 * separately. Vectors too short to have a direction are caught before a division by their length.
 * No state is kept here; SmoothDamp carries its velocity in a variable of the caller.
 */
#include "platform/math/Vector3.h"

#include "platform/math/Quaternion.h"

namespace engine {

namespace {

// Turns the unit vector from towards the unit vector to by the fraction t of the angle between
// them (any t; beyond [0, 1] it turns on past either end).
Vector3 TurnDirection(Vector3 from, Vector3 to, float t) {
    // Interpolating from no rotation to the full turn gives the partial turn, which is then
    // applied to from.
    const Quaternion fullTurn = Quaternion::FromToRotation(from, to);
    return Quaternion::SlerpUnclamped(Quaternion::identity(), fullTurn, t) * from;
}

}  // namespace

Vector3 Vector3::Normalize(Vector3 value) {
    const float length = value.magnitude();
    // The threshold keeps a zero or tiny length out of the division.
    return length > 1e-5f ? value / length : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    // Without a direction there is no angle to turn through, so the blend is a straight line.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, t);
    const Vector3 direction = TurnDirection(a / lengthA, b / lengthB, t);
    // Lengths 2 and 4 at t = 0.5 give a result of length 3.
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // The zero test comes first so that the division below never sees a zero distance. A negative
    // maxDistanceDelta skips the arrival test and moves away: from 0 towards 10 with -2 gives -2.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float lengthCurrent = current.magnitude();
    const float lengthTarget = target.magnitude();
    if (lengthCurrent < 1e-6f || lengthTarget < 1e-6f) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 from = current / lengthCurrent;
    const Vector3 to = target / lengthTarget;
    const float angle = Angle(from, to) * Mathf::Deg2Rad;
    const Vector3 direction =
        angle <= maxRadiansDelta ? to : TurnDirection(from, to, maxRadiansDelta / angle);
    return direction * Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where the arc cosine is not defined.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The cross product points to one side of the turn, and its dot with axis gives the sign:
    // forward to right about up is +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    // Comparing squares saves the root for vectors that are already short enough.
    if (sqrLength <= maxLength * maxLength) return vector;
    return vector / Mathf::Sqrt(sqrLength) * maxLength;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-15f) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) is 6 / 4 * (2, 0, 0) = (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    // inNormal must have unit length. (1, -1, 0) against up has dot -1, so 2 * up is added, giving
    // (1, 1, 0).
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The lower bound keeps omega finite.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap approximation of e^-x; it is 1 when deltaTime is 0, so nothing decays then.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTo = target;

    // Limiting the gap limits the speed. The target is moved to match the shortened gap, and
    // originalTo keeps the real one for the overshoot test.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;

    // About to pass the target: stop on it.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        // Clearing the velocity keeps the next call from carrying on past the target.
        currentVelocity = zero();
    }
    return output;
}

}  // namespace engine
