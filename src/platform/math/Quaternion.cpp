/*
 * Builds rotations from angles, axes and directions, combines them, blends between them and reads
 * angles back out. LookRotation goes through FromBasis, or through FromToRotation when no sideways
 * axis can be found. The clamped blends and RotateTowards end in the unclamped ones, and
 * SlerpUnclamped hands nearly equal inputs to LerpUnclamped. A quaternion and its negation are the
 * same rotation, so blending and angle measurement must deal with the sign before using a dot
 * product. The functions keep no state between calls.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Flipping all four signs leaves the rotation unchanged, which lets the blends pick the shorter of
// two arcs.
Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Degrees from radians, wrapped into [0, 360).
float WrapDegrees(double radians) {
    float degrees = static_cast<float>(radians * (180.0 / 3.14159265358979323846));
    if (degrees < 0.0f) degrees += 360.0f;
    // A tiny negative angle such as -1e-6 becomes exactly 360 when 360 is added in float, so this
    // second test keeps the upper end open.
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees;
}

// The rotation whose axes are the orthonormal columns right, up and forward.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // For a unit quaternion the trace is 4w² - 1. Each branch takes the root of a component that
    // is well away from zero and divides by it to get the others. A half turn about up has right.x
    // = -1, up.y = 1, forward.z = -1: the trace is -1, the third branch gives s = 4, and the
    // result is (0, 1, 0, 0).
    const float trace = right.x + up.y + forward.z;
    Quaternion q;
    if (trace > 0.0f) {
        // Here s is 1 / (4w), so 0.25 / s gives w back; with no rotation the trace is 3, s is 0.25
        // and w is 1.
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(up.z - forward.y) * s, (forward.x - right.z) * s, (right.y - up.x) * s, 0.25f / s};
    } else if (right.x > up.y && right.x > forward.z) {
        const float s = 2.0f * std::sqrt(1.0f + right.x - up.y - forward.z);
        q = {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    } else if (up.y > forward.z) {
        const float s = 2.0f * std::sqrt(1.0f + up.y - right.x - forward.z);
        q = {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + forward.z - right.x - up.y);
        q = {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
    }
    // Takes out the rounding left by the divisions and by axes that are not perfectly orthonormal.
    return Quaternion::Normalize(q);
}

}  // namespace

// The product is not commutative, and the lengths of the operands multiply. Nothing is
// renormalised here, so a long chain of products can drift away from unit length.
Quaternion operator*(Quaternion l, Quaternion r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y,
            l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x,
            l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
}

// Equals q * v * inverse(q) for a unit quaternion, using two cross products instead of two full
// products. A quarter turn about up applied to (0, 0, 1) gives t = (1.414, 0, 0), and the sum is
// (0, 0, 1) + (1, 0, 0) + (0, 0, -1) = (1, 0, 0).
Vector3 operator*(Quaternion rotation, Vector3 point) {
    const Vector3 axis{rotation.x, rotation.y, rotation.z};
    const Vector3 t = 2.0f * Vector3::Cross(axis, point);
    return point + rotation.w * t + Vector3::Cross(axis, t);
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion stores the sine and cosine of half the turn.
    const auto half = [](float degrees) { return degrees * Mathf::Deg2Rad * 0.5f; };
    const Quaternion qx{std::sin(half(x)), 0.0f, 0.0f, std::cos(half(x))};
    const Quaternion qy{0.0f, std::sin(half(y)), 0.0f, std::cos(half(y))};
    const Quaternion qz{0.0f, 0.0f, std::sin(half(z)), std::cos(half(z))};
    // The rightmost factor acts first. eulerAngles reads its matrix elements for exactly this
    // order, so the two must change together.
    return qy * qx * qz;
}

// Pitch is recovered within [-90, 90] before wrapping, so the angles may differ from those given
// to Euler while describing the same rotation: Euler(100, 0, 0) reads back as about (80, 180,
// 180).
Vector3 Quaternion::eulerAngles() const {
    // Elements of the rotation matrix (row, column) of the normalised rotation, in double so that
    // angles near a quarter-turn pitch stay exact enough to rebuild the rotation.
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    // A zero quaternion cannot be normalised; dividing by n would fill the angles with NaN.
    if (n == 0.0) return Vector3::zero();
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // m10 and m11 are the sine and cosine of roll scaled by the cosine of pitch, so their length
    // is that cosine. Using atan2 on it keeps precision near 90 degrees, where asin loses it.
    const double cosPitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw;
    double roll;
    // Near vertical, m02, m22, m10 and m11 all shrink to rounding noise, and atan2 would return
    // arbitrary angles from them.
    if (cosPitch > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        yaw = std::atan2(-m12 * m01, m00);
        // Looking down, only yaw minus roll can be recovered: Euler(90, 50, 20) reads back as
        // about (90, 30, 0). Looking up, it is their sum.
        roll = 0.0;
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    // Rounding can leave w just outside [-1, 1], where acos gives NaN. A negative w gives an angle
    // above 180: -0.7071 becomes 270.
    const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
    // This is the length of the vector part, so dividing by it gives a unit axis; for almost no
    // turn it nears zero and the axis is arbitrary.
    const float sinHalf = std::sqrt(1.0f - cosHalf * cosHalf);
    axis = sinHalf > 1e-6f ? Vector3{q.x, q.y, q.z} / sinHalf : Vector3::right();
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    // With a zero axis the formula below would give (0, 0, 0, cos(half)), which is not a unit
    // quaternion.
    if (unit == Vector3::zero()) return identity();
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    const Vector3 side = Vector3::Cross(upwards, f);
    // An upwards that is zero or parallel to forward defines no side, so the shortest turn onto f
    // is used and upwards has no effect.
    if (side.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    const Vector3 r = side.normalized();
    // f and r are already unit length and perpendicular, so their cross product needs no
    // normalising.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    const Vector3 a = fromDirection.normalized();
    const Vector3 b = toDirection.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float cosine = Vector3::Dot(a, b);
    // Near 180 degrees both the cross product and 1 + cosine vanish, so the general formula below
    // has no usable axis.
    if (cosine < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis square to them.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The first cross product vanishes when a itself lies along right; up is then certain to
        // be square to a.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The vector part has length sin(angle) and w is 1 + cos(angle); their ratio is tan(angle /
    // 2), so normalising yields the half-angle form without trigonometry. Forward to right gives
    // (0, 1, 0, 1), normalised to a quarter turn about up.
    return Normalize({c.x, c.y, c.z, 1.0f + cosine});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = Negated(b);
    // The straight line between two unit quaternions cuts inside the unit sphere, so the result
    // must be stretched back.
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = Negated(b);
        cosine = -cosine;
    }
    // Below about 1.8 degrees of theta, sinTheta is too small to divide by accurately, and the
    // straight blend is almost the same as the arc.
    if (cosine > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(Mathf::Min(cosine, 1.0f));
    const float sinTheta = std::sin(theta);
    // The weights move along the arc at constant speed: t = 0 gives 1 and 0, while theta = 60
    // degrees with t = 0.5 gives 0.577 for both.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize(
        {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Turns the step into a fraction of the whole arc, capped so it cannot overshoot: 30 degrees
    // out of 90 gives t = 1/3. A negative step turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

// Dividing the conjugate by the squared length gives a true inverse even when the input is not
// unit length.
Quaternion Quaternion::Inverse(Quaternion rotation) {
    const float sqrLength = Dot(rotation, rotation);
    if (sqrLength == 0.0f) return identity();
    const float k = 1.0f / sqrLength;
    return {-rotation.x * k, -rotation.y * k, -rotation.z * k, rotation.w * k};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Rotations closer than
    // about 0.16 degrees count as 0 apart, which makes RotateTowards snap to its target.
    return cosine > 0.999999f ? 0.0f : std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-6f) return identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace engine
