#pragma once
// Head tracking: the head looks where the camera looks while following the camera, and the spine
// takes an offset (yaw, pitch in degrees) that shooters use to line up the weapon.
#include "platform/anim/AnimatorIKReceiver.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine::character {

class HeadTrack : public MonoBehaviour, public AnimatorIKReceiver {
public:
    bool followCamera = false;
    Vector2 offsetSpine;  // x yaw, y pitch
    float smooth = 10.0f;  // how fast offsets and weights move
    float headWeight = 1.0f;
    float lookDistance = 100.0f;
    float currentWeight() const { return weight_; }

    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    float weight_ = 0.0f;
};

}  // namespace engine::character
