#pragma once
// Reading the values of another player's stream: a number that is not finite never replaces
// the last good one. And how a copy follows the pose its owner streams.
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace ZQ {

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const engine::Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// field = value when value is finite.
template <class T> void KeepFinite(T& field, const T& value) {
    if (IsFinite(value)) field = value;
}

// Each physics step of a copy: while the streamed velocity moves it sideways or forward, the
// copy is pulled towards where the owner should be by now (a part of the way per step), or put
// on the streamed pose at once when it is 15 m or more from it; standing still, it is left be.
inline void FollowStreamedPose(engine::Transform* t, const engine::Vector3& streamedPosition,
                               const engine::Quaternion& streamedRotation, const engine::Vector3& velocity,
                               float streamedAt) {
    constexpr float kSnapDistance = 15.0f;
    constexpr float kFollowRate = 5.0f;
    if (velocity.x == 0.0f && velocity.z == 0.0f) return;
    const engine::Vector3 predicted = streamedPosition + velocity * (engine::Time::time - streamedAt);
    if (engine::Vector3::Distance(t->position(), streamedPosition) < kSnapDistance) {
        const float k = engine::Time::deltaTime * kFollowRate;
        t->SetPositionAndRotation(engine::Vector3::Lerp(t->position(), predicted, k),
                                  engine::Quaternion::Lerp(t->rotation(), streamedRotation, k));
    } else {
        t->SetPositionAndRotation(streamedPosition, streamedRotation);
    }
}

}  // namespace ZQ
