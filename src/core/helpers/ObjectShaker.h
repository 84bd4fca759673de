#pragma once
// ObjectShaker: shakes a transform's rotation, position or both (vibrato 10, randomness 90,
// fading out) when Shake is called from a control or an animation.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class ObjectShaker : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> TargetObject;
    bool ShakePosition = false;
    float ShakePositionDuration = 1.0f;
    float ShakePositionStrength = 1.0f;
    bool ShakeRotation = false;
    float ShakeRotationDuration = 1.0f;
    float ShakeRotationStrength = 60.0f;

    void Shake();
};
