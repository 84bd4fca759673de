/*
 * Integer 2D vector for cells and pixels, with exact component arithmetic and float results only
 * for lengths and distances. It converts to Vector2 implicitly, while the way back goes through
 * RoundToInt, FloorToInt or CeilToInt, so the caller has to choose the rounding. Everything is
 * passed and returned by value.
 */
#pragma once
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace engine {

// A grid cell or pixel position.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    // Exact up to 16777216 in size; beyond that a float can't hold every int.
    operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    // Computed in int, so the sum must fit in 2147483647: {30000, 30000} gives 1800000000, which
    // still fits.
    int sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(static_cast<float>(sqrMagnitude())); }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    static float Distance(Vector2Int a, Vector2Int b) {
        return Vector2Int{a.x - b.x, a.y - b.y}.magnitude();
    }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
};

inline Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
inline Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
inline Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
inline Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
// Integer division drops the fraction towards zero, so {-3, 3} / 2 is {-1, 1}. d must not be 0.
inline Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
inline Vector2Int& operator+=(Vector2Int& a, Vector2Int b) { return a = a + b; }
inline Vector2Int& operator-=(Vector2Int& a, Vector2Int b) { return a = a - b; }
inline bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }

}  // namespace engine
