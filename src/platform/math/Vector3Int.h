/*
 * Integer 3D vector for grid cells, with exact component arithmetic and comparison. Lengths are
 * summed in int and become float only for the root. It turns into a Vector3 implicitly, but a
 * Vector3 comes back only through one of the three rounding functions, so fractions are never
 * dropped unnoticed.
 */
#pragma once
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace engine {

// A cell of a 3D grid.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    // z may be left out, which places a 2D cell in layer 0.
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}

    operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    // The three squares are added in int and must fit in 2147483647: {20000, 20000, 20000} gives
    // 1200000000.
    int sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(static_cast<float>(sqrMagnitude())); }

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    static float Distance(Vector3Int a, Vector3Int b) {
        // Subtracting as ints keeps the offset exact even between cells far from the origin, where
        // floats would already round.
        return Vector3Int{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
};

inline Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
inline Vector3Int operator*(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
inline Vector3Int operator*(int d, Vector3Int a) { return {a.x * d, a.y * d, a.z * d}; }
// Truncates towards zero, so -1 / 2 and 1 / 2 both give 0; cells on either side of the origin fall
// together. d must not be 0.
inline Vector3Int operator/(Vector3Int a, int d) { return {a.x / d, a.y / d, a.z / d}; }
inline Vector3Int& operator+=(Vector3Int& a, Vector3Int b) { return a = a + b; }
inline Vector3Int& operator-=(Vector3Int& a, Vector3Int b) { return a = a - b; }
// Exact, unlike the approximate comparison of Vector3.
inline bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(Vector3Int a, Vector3Int b) { return !(a == b); }

}  // namespace engine
