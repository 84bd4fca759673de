/*
 * Float 3D vector with its named directions, arithmetic operators and geometric helpers. Short
 * operations are inline, and the longer ones are only declared here. The static functions take
 * their operands by value and return new vectors; the member Normalize, Set and the compound
 * operators change the object in place. Equality is approximate, which matters wherever vectors
 * are compared or used as keys.
 */
#pragma once
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace engine {

// A point or direction in space: x right, y up, z forward (left-handed).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected; it lands on the z = 0
    // plane.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

    // Every index other than 0 and 1 selects z, so an index outside 0 to 2 is not reported.
    float& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }
    float operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }

    // Needs no root, which makes it the cheaper choice for comparing lengths.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero when too short to have one.
    Vector3 normalized() const { return Normalize(*this); }
    // The argument selects the static overload, so both forms share the same cutoff for short
    // vectors.
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    // Useful as a starting value for a running Min. It doesn't compare equal to itself with
    // operator==, because infinity minus infinity is NaN.
    static constexpr Vector3 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    static Vector3 Normalize(Vector3 value);
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and zero when they are parallel. Order matters: right x up is
    // forward, while up x right is back.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    // t is clamped to [0, 1], so the result stays between a and b; LerpUnclamped extrapolates, and
    // t = 2 lands as far beyond b as b is from a.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    // Turns a towards b along the great circle and blends the lengths linearly.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    // Stops exactly on target when it is within maxDistanceDelta; a negative value moves away from
    // it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Turns current towards target by at most maxRadiansDelta (radians) and changes its length
    // by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Unsigned angle in degrees, [0, 180].
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, signed by which way from turns to about axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Changes only the length, and only when vector is longer than maxLength.
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    // Removes the part of vector along planeNormal, which may have any length. A near-zero normal
    // leaves vector unchanged.
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    // Expects inNormal to be a unit vector; another length scales the reflected part wrongly.
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // currentVelocity is both input and output: keep one variable per damped value and pass it
    // again on the next call. The default deltaTime is read at each call, not once.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed = Mathf::Infinity,
                              float deltaTime = detail::frameDeltaTime);
};

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
inline Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
// A zero d is not checked and yields infinities or NaN.
inline Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float d) { return a = a * d; }
inline Vector3& operator/=(Vector3& a, float d) { return a = a / d; }
// Approximate: equal when the difference is shorter than about 1e-5.
inline bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
// Closeness doesn't chain: points at 0, 0.8e-5 and 1.6e-5 on one axis equal their neighbours, yet
// the first and last differ. A vector with a NaN component is unequal to everything, itself
// included.
inline bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

}  // namespace engine
