#pragma once
// How a tween moves each kind of value from its start towards its end.
#include <cmath>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// Numbers, vectors and colours: straight lines, unclamped so that eases may overshoot.
template <class T>
struct TweenValue {
    static T At(const T& start, const T& end, float t) { return start + (end - start) * t; }
    static T Add(const T& value, const T& offset) { return value + offset; }
    // Where loop `loops` of an incremental tween starts.
    static T Incremented(const T& start, const T& end, int loops) {
        return start + (end - start) * static_cast<float>(loops);
    }
    static float Distance(const T& a, const T& b);
};

template <> inline float TweenValue<float>::Distance(const float& a, const float& b) { return std::fabs(b - a); }
template <> inline float TweenValue<Vector2>::Distance(const Vector2& a, const Vector2& b) { return (b - a).magnitude(); }
template <> inline float TweenValue<Vector3>::Distance(const Vector3& a, const Vector3& b) { return (b - a).magnitude(); }
template <> inline float TweenValue<Color>::Distance(const Color& a, const Color& b) {
    const Color d = b - a;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}

// Rotations: the shortest arc; a relative end turns further about the start's own axes.
template <>
struct TweenValue<Quaternion> {
    static Quaternion At(const Quaternion& start, const Quaternion& end, float t) {
        return Quaternion::SlerpUnclamped(start, end, t);
    }
    static Quaternion Add(const Quaternion& value, const Quaternion& offset) { return value * offset; }
    static Quaternion Incremented(const Quaternion& start, const Quaternion& end, int loops) {
        float angle;
        Vector3 axis;
        (end * Quaternion::Inverse(start)).ToAngleAxis(angle, axis);
        if (angle > 180.0f) angle -= 360.0f;  // each loop turns the short way, as At does
        return Quaternion::AngleAxis(angle * static_cast<float>(loops), axis) * start;
    }
    static float Distance(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }
};

}  // namespace engine
