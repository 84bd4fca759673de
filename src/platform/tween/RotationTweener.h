#pragma once
// RotationTweener: turns a rotation towards Euler angles (degrees) in one of four ways.
#include <functional>

#include "platform/math/Quaternion.h"
#include "platform/tween/TweenSettings.h"

namespace engine {

enum class RotateMode {
    Fast,           // the shortest way to the end rotation (never a full turn)
    FastBeyond360,  // each Euler angle straight to its end value, so 360 is a full turn
    // Turn by the angles (always relative), adding each step's turn to the rotation as it is
    // then, so that several such tweens of one object add up:
    LocalAxisAdd,  // about the object's own axes
    WorldAxisAdd,  // about the world (or parent) axes
};

class RotationTweener final : public TweenSettings<RotationTweener> {
public:
    using Getter = std::function<Quaternion()>;
    using Setter = std::function<void(Quaternion)>;

    RotationTweener(Getter getter, Setter setter, Vector3 endAngles, RotateMode mode, float duration, Ease ease);

private:
    void Startup() override;
    float ChangeDistance() const override;
    void Sample(int loop, float from, float to) override;

    Getter getter_;
    Setter setter_;
    Vector3 input_;
    RotateMode mode_;
    Quaternion base_;  // the rotation when the tween started
    Quaternion end_;   // Fast only
    Vector3 startAngles_;
    Vector3 change_;   // degrees, all but Fast
    Vector3 applied_;  // the part of change_ added so far (the add modes)
};

}  // namespace engine
