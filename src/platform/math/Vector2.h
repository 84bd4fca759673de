/*
 * Defines the 2D vector used for positions, directions and sizes, with its arithmetic operators.
 * Values are passed and returned by copy, and the compound operators are built on the plain ones.
 * Code that needs an exact comparison must compare x and y itself, since == has a tolerance.
 */
#pragma once
#include "platform/math/Mathf.h"

namespace engine {

// A declaration is enough for the reference parameter below and spares this header from including
// Vector3.h.
struct Vector3;

// A point or direction in the plane.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Not explicit, so a Vector3 can be passed wherever a Vector2 is expected.
    Vector2(const Vector3& v);  // drops z

    // Index 0 is x; any other index selects y.
    float& operator[](int index) { return index == 0 ? x : y; }
    float operator[](int index) const { return index == 0 ? x : y; }

    // Needs no square root, so it suits comparisons against a squared length.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero when too short to have one.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    // Holds t to [0, 1]; LerpUnclamped extrapolates beyond the ends instead.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Unsigned angle in degrees, [0, 180].
    static float Angle(Vector2 from, Vector2 to);
    // Angle in degrees, positive when to is counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to);
    // Shortens a vector longer than maxLength while keeping its direction; shorter ones come back
    // unchanged.
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Rotated a quarter turn counter-clockwise.
    static Vector2 Perpendicular(Vector2 direction) { return {-direction.y, direction.x}; }
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
    // currentVelocity is state the caller keeps between calls, one variable for each smoothed
    // value. The default deltaTime is read from detail::frameDeltaTime anew at each call that
    // omits it.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed = Mathf::Infinity,
                              float deltaTime = detail::frameDeltaTime);
};

inline Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
inline Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
inline Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
// Divides without testing d, so callers rule out zero first, as normalized() does.
inline Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
inline Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, float d) { return a = a * d; }
inline Vector2& operator/=(Vector2& a, float d) { return a = a / d; }
// Approximate: equal when the difference is shorter than about 1e-5.
inline bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
// The tolerance makes equality non-transitive: 0 equals 0.8e-5 and that equals 1.6e-5 along x, yet
// 0 and 1.6e-5 differ. This makes it unfit for hash keys.
inline bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace engine
