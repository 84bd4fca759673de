#pragma once
// The driver behind a script's drive-to line: each frame it steers the player's car toward a
// point on the ground and holds a speed, by pressing and releasing the touch buttons a player
// would ("Steer-Left", "Steer-Right", "Gas", "Brake"). It measures the car's speed from its
// moves, as the player sees it.
#include <string>

#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace app {

class ScriptDriver {
public:
    void DriveTo(float x, float z, float kmh);
    // Lets every button it holds go.
    void Stop();
    bool active() const { return active_; }
    // One frame: car is the driven car, or null while the player is on foot (nothing is held).
    void Update(const engine::GameObject* car, float deltaTime);

private:
    static void Hold(bool& held, bool want, const std::string& button);

    bool active_ = false;
    float x_ = 0.0f, z_ = 0.0f, kmh_ = 0.0f;
    bool left_ = false, right_ = false, gas_ = false, brake_ = false;
    bool seen_ = false;  // last_ holds the car's position one frame ago
    engine::Vector3 last_;
};

}  // namespace app
