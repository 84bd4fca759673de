/*
 * Keeps an axis-aligned box as centre and half-size but does its work on corners. The queries read
 * the low and high corner through min() and max(), then test or clamp one axis at a time. Both
 * forms of growth compute new corners and hand them to SetMinMax, which turns them back into
 * centre and half-size.
 */
#include "platform/math/Bounds.h"

#include <utility>

namespace engine {

// The corners are not sorted, so min must not exceed max on any axis or the half-size turns
// negative. From 2 to 6 gives half-size 2 and centre 4.
void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 low = min();
    const Vector3 high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
           point.z >= low.z && point.z <= high.z;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

// Boxes overlap when their ranges overlap on all three axes; boxes that merely touch count.
bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 low = min();
    const Vector3 high = max();
    const Vector3 otherLow = other.min();
    const Vector3 otherHigh = other.max();
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y &&
           high.y >= otherLow.y && low.z <= otherHigh.z && high.z >= otherLow.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    const Vector3 low = min();
    const Vector3 high = max();
    return {Mathf::Clamp(point.x, low.x, high.x), Mathf::Clamp(point.y, low.y, high.y),
            Mathf::Clamp(point.z, low.z, high.z)};
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 low = min();
    const Vector3 high = max();
    float enter = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // Dividing by zero here could give 0/0, a NaN, when the origin lies exactly on a face.
        if (direction == 0.0f) {
            // Parallel to this pair of faces: inside the slab or never.
            if (origin < low[axis] || origin > high[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float near = (low[axis] - origin) / direction;
        float far = (high[axis] - origin) / direction;
        // A negative direction reaches the high face first.
        if (near > far) std::swap(near, far);
        enter = Mathf::Max(enter, near);
        exit = Mathf::Min(exit, far);
    }
    // Either the three slabs share no common stretch, or the whole box lies behind the origin.
    if (exit < enter || exit < 0.0f) {
        distance = 0.0f;
        return false;
    }
    distance = enter;
    return true;
}

}  // namespace engine
