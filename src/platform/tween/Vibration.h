#pragma once
// Vibration: punches and shakes. It moves a Vector3 value (a position, a scale, Euler angles)
// away from where it stood when the tween started, along a path of swings, and ends exactly
// back there.
//   Punch: `vibrato` swings along the punch direction, growing smaller; the swings back past
//   the start are scaled by `elasticity` (0: never past the start, 1: as far as forwards).
//   Shake: `vibrato` swings per second, each in a random direction, turned from the reverse of
//   the previous one by at most `randomness` degrees; each axis is scaled by `strength`, and with
//   fadeOut the swings shrink to nothing by the end. Directions come from engine::Random when the
//   tween starts.
// Easing reshapes time along the path (linear unless set).
#include <functional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/tween/TweenSettings.h"

namespace engine {

class Vibration final : public TweenSettings<Vibration> {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    static std::shared_ptr<Vibration> Punch(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato,
                                            float elasticity);
    static std::shared_ptr<Vibration> Shake(Getter getter, Setter setter, float duration, Vector3 strength, int vibrato,
                                            float randomness, bool fadeOut);
    // Whole numbers only (shaken positions on a pixel grid).
    std::shared_ptr<Vibration> SetSnapping(bool snapping = true);

    Vibration(Getter getter, Setter setter, float duration);

private:
    void Startup() override;
    void Sample(int loop, float from, float to) override;
    void BuildPunch();
    void BuildShake();

    Getter getter_;
    Setter setter_;
    bool shake_ = false;
    Vector3 amount_;  // the punch, or the shake's strength per axis
    int vibrato_ = 10;
    float elasticity_ = 1.0f;
    float randomness_ = 90.0f;
    bool fadeOut_ = true;
    bool snapping_ = false;
    Vector3 start_;
    std::vector<Vector3> path_;  // offsets from the start, first and last zero
};

}  // namespace engine
