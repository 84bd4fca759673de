#pragma once
// The driver behind a script's drive-to and drive-after lines: each frame it steers the
// player's car toward a point on the ground, or an object as it moves, and holds a speed, by
// pressing and releasing the touch buttons a player would ("Steer-Left", "Steer-Right", "Gas",
// "Brake"). It measures the car's speed from its moves, as the player sees it.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace app {

class ScriptDriver {
public:
    void DriveTo(float x, float z, float kmh);
    // Toward where the target stands each frame; once it is gone (destroyed, switched off or
    // moved more than kLostAfterJump in one frame), to where it stood last.
    void DriveAfter(engine::GameObject* target, float kmh);
    // Lets every button it holds go.
    void Stop();
    bool active() const { return active_; }
    // One frame: car is the driven car, or null while the player is on foot (nothing is held).
    void Update(const engine::GameObject* car, float deltaTime);

    static constexpr float kLostAfterJump = 3.0f;  // metres; far more than anyone walks in a frame

private:
    static void Hold(bool& held, bool want, const std::string& button);
    // Every button up; the speed is measured afresh.
    void LetGo();

    bool active_ = false;
    float x_ = 0.0f, z_ = 0.0f, kmh_ = 0.0f;
    engine::Ref<engine::GameObject> target_;
    bool left_ = false, right_ = false, gas_ = false, brake_ = false;
    bool seen_ = false;  // last_ holds the car's position one frame ago
    engine::Vector3 last_;
};

}  // namespace app
