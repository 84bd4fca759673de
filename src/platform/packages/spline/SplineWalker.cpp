/*
 * Advances a normalised position along a spline each frame and places its object there, optionally
 * facing the way it travels. Update, Restart and SetSpline all finish in Place, which alone writes
 * the transform and does nothing without a spline.
 */
#include "platform/packages/spline/SplineWalker.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace engine {

void SplineWalker::Start() { Restart(); }

void SplineWalker::Restart() {
    normalizedPosition = startNormalizedPosition;
    goingForward_ = true;
    Place();
}

void SplineWalker::SetSpline(Spline* value) {
    spline = value;
    Place();
}

void SplineWalker::Update() {
    if (!spline) return;
    const float length = spline->Length();
    if (length <= 0.0f) return;
    // Dividing by the length turns distance into a share of the curve: speed 2 over 0.5 seconds on
    // a length of 10 advances 0.1.
    const float step = speed * Time::deltaTime / length;
    if (goingForward_) {
        normalizedPosition += step;
        if (normalizedPosition > 1.0f) {
            switch (mode) {
                case SplineWalkerMode::Once: normalizedPosition = 1.0f; break;
                case SplineWalkerMode::Loop: normalizedPosition -= std::floor(normalizedPosition); break;
                case SplineWalkerMode::PingPong:
                    // The overshoot is reflected back from the end, so 1.1 becomes 0.9 and no
                    // distance is lost at the turn.
                    normalizedPosition = 2.0f - normalizedPosition;
                    goingForward_ = false;
                    break;
            }
        }
    } else {
        normalizedPosition -= step;
        if (normalizedPosition < 0.0f) {
            normalizedPosition = -normalizedPosition;
            goingForward_ = true;
        }
    }
    Place();
}

void SplineWalker::Place() {
    if (!spline) return;
    transform()->set_position(spline->GetPoint(normalizedPosition));
    if (!lookForward) return;
    Vector3 direction = spline->GetDirection(normalizedPosition);
    if (!goingForward_) direction = -direction;
    if (direction.sqrMagnitude() > 0.0f) transform()->set_rotation(Quaternion::LookRotation(direction));
}

}  // namespace engine
