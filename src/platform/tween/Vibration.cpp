/*
 * Moves a vector along a prepared list of offsets and back to its start. Punch and Shake only
 * store clamped settings; Startup reads the start value and builds the path, and Sample then
 * interpolates between neighbouring points. Startup has to run before Sample, which relies on a
 * path of at least three points.
 */
#include "platform/tween/Vibration.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

namespace engine {

Vibration::Vibration(Getter getter, Setter setter, float duration)
    : TweenSettings<Vibration>(duration, Ease::Linear), getter_(std::move(getter)), setter_(std::move(setter)) {}

std::shared_ptr<Vibration> Vibration::Punch(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato,
                                            float elasticity) {
    auto v = std::make_shared<Vibration>(std::move(getter), std::move(setter), duration);
    v->amount_ = punch;
    v->vibrato_ = std::max(1, vibrato);
    v->elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
    return v;
}

std::shared_ptr<Vibration> Vibration::Shake(Getter getter, Setter setter, float duration, Vector3 strength, int vibrato,
                                            float randomness, bool fadeOut) {
    auto v = std::make_shared<Vibration>(std::move(getter), std::move(setter), duration);
    v->shake_ = true;
    v->amount_ = strength;
    v->vibrato_ = std::max(1, vibrato);
    v->randomness_ = std::clamp(randomness, 0.0f, 180.0f);
    v->fadeOut_ = fadeOut;
    return v;
}

// Needs an object already owned by a shared_ptr, as those from Punch and Shake are.
std::shared_ptr<Vibration> Vibration::SetSnapping(bool snapping) {
    snapping_ = snapping;
    return std::static_pointer_cast<Vibration>(shared_from_this());
}

void Vibration::Startup() {
    start_ = getter_();
    if (shake_)
        BuildShake();
    else
        BuildPunch();
}

// With vibrato 4 and elasticity 1 the factors of the punch are 0, 1, -0.75, 0.5, -0.25, 0: even
// swings go forwards, odd ones back.
void Vibration::BuildPunch() {
    path_.assign(1, Vector3::zero());
    for (int k = 0; k < vibrato_; ++k) {
        const float size = 1.0f - static_cast<float>(k) / static_cast<float>(vibrato_);
        path_.push_back(k % 2 == 0 ? amount_ * size : amount_ * (-size * elasticity_));
    }
    path_.push_back(Vector3::zero());
}

void Vibration::BuildShake() {
    // The count comes from the duration: vibrato 10 over 0.5 seconds gives 5 swings. Very short
    // shakes still get one.
    const int swings = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration_)));
    path_.assign(1, Vector3::zero());
    Vector3 direction = Random::onUnitSphere();
    for (int k = 0; k < swings; ++k) {
        if (k > 0) {
            // An axis at right angles to the direction makes the random angle the full deviation
            // from the reversed direction. If the random vector is nearly parallel the cross
            // product vanishes, so up is tried, then right for a direction that is itself
            // vertical.
            Vector3 axis = Vector3::Cross(direction, Random::onUnitSphere());
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(direction, Vector3::up());
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::right();
            direction = Quaternion::AngleAxis(Random::Range(-randomness_, randomness_), axis) * -direction;
        }
        const float size = fadeOut_ ? 1.0f - static_cast<float>(k) / static_cast<float>(swings) : 1.0f;
        path_.push_back(Vector3::Scale(direction, amount_) * size);
    }
    path_.push_back(Vector3::zero());
}

void Vibration::Sample(int, float, float to) {
    const int segments = static_cast<int>(path_.size()) - 1;
    // Clamping keeps an overshooting ease inside the path. With 5 segments, 0.3 gives 1.5: segment
    // 1, halfway along.
    const float at = std::clamp(to, 0.0f, 1.0f) * static_cast<float>(segments);
    // At the very end the position equals the segment count, so the last segment is used with its
    // fraction at 1.
    const int k = std::min(segments - 1, static_cast<int>(at));
    // Each swing eases in and out of its turning points.
    const float s = (1.0f - std::cos((at - static_cast<float>(k)) * 3.14159265f)) * 0.5f;
    Vector3 value = start_ + path_[static_cast<size_t>(k)] + (path_[static_cast<size_t>(k) + 1] - path_[static_cast<size_t>(k)]) * s;
    // Rounds the sum of start and offset, not the offset alone.
    if (snapping_) value = {std::round(value.x), std::round(value.y), std::round(value.z)};
    setter_(value);
}

}  // namespace engine
