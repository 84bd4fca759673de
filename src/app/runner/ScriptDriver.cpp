#include "app/runner/ScriptDriver.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"

namespace app {

void ScriptDriver::DriveTo(float x, float z, float kmh) {
    active_ = true;
    x_ = x;
    z_ = z;
    kmh_ = kmh;
    target_ = nullptr;
}

void ScriptDriver::DriveAfter(engine::GameObject* target, float kmh) {
    const engine::Vector3 at = target->transform()->position();
    DriveTo(at.x, at.z, kmh);
    target_ = target;
}

void ScriptDriver::Stop() {
    active_ = false;
    LetGo();
}

void ScriptDriver::LetGo() {
    seen_ = false;
    Hold(left_, false, "Steer-Left");
    Hold(right_, false, "Steer-Right");
    Hold(gas_, false, "Gas");
    Hold(brake_, false, "Brake");
}

void ScriptDriver::Hold(bool& held, bool want, const std::string& button) {
    if (held == want) return;
    if (want) engine::TouchControls::PressButton(button);
    else engine::TouchControls::ReleaseButton(button);
    held = want;
}

void ScriptDriver::Update(const engine::GameObject* car, float deltaTime) {
    if (!active_) return;
    if (!car) return LetGo();
    if (target_) {
        const engine::Vector3 goal = target_->transform()->position();
        // Switched off, or put somewhere else at once (a pooled object handed out again): it is
        // not the one followed any more.
        const float jump = std::hypot(goal.x - x_, goal.z - z_);
        if (!target_->activeInHierarchy() || jump > kLostAfterJump) {
            target_ = nullptr;
        } else {
            x_ = goal.x;
            z_ = goal.z;
        }
    }
    const engine::Transform* t = car->transform();
    const engine::Vector3 at = t->position(), forward = t->forward();
    // Seen from above, a positive angle is a turn to the right (clockwise).
    const float dx = x_ - at.x, dz = z_ - at.z;
    const float angle = std::atan2(forward.z * dx - forward.x * dz, forward.x * dx + forward.z * dz);
    constexpr float kDeadBand = 3.0f * engine::Mathf::Deg2Rad;
    Hold(right_, angle > kDeadBand, "Steer-Right");
    Hold(left_, angle < -kDeadBand, "Steer-Left");

    // The speed along the car's nose: below 0 while it rolls backwards, when gas (not the brake,
    // which would reverse it faster) takes it forward again.
    float kmh = 0.0f;
    if (seen_ && deltaTime > 0.0f)
        kmh = ((at.x - last_.x) * forward.x + (at.z - last_.z) * forward.z) / deltaTime * 3.6f;
    seen_ = true;
    last_ = at;
    // Gas below the speed, brake well above it, coast between.
    Hold(gas_, kmh < kmh_ - 2.0f, "Gas");
    Hold(brake_, kmh > kmh_ + 4.0f, "Brake");
}

}  // namespace app
