#pragma once
// Reading the values of another player's stream: a number that is not finite never replaces
// the last good one.
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace ZQ {

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const engine::Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// field = value when value is finite.
template <class T>
void KeepFinite(T& field, const T& value) {
    if (IsFinite(value)) field = value;
}

}  // namespace ZQ
