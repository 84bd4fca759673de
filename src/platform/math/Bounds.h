#pragma once
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace engine {

// An axis-aligned box: centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void set_size(Vector3 value) { extents = value * 0.5f; }
    void SetMinMax(Vector3 min, Vector3 max);

    // Inclusive of the faces.
    bool Contains(Vector3 point) const;
    // Grows to hold point / other.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis.
    void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
    // True when the ray meets the box at or ahead of its origin; distance is where it enters
    // (negative when the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
};

inline bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
inline bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace engine
