#pragma once
// SimpleFloating: decorative bobbing. Each axis of the position, the Euler angles and the scale
// may swing round its starting value on a sine of the game time, all from one random phase.
#include "platform/core/MonoBehaviour.h"
#include "platform/math/Vector3.h"

class SimpleFloating : public engine::MonoBehaviour {
public:
    bool animPos = true;
    engine::Vector3 posAmplitude{1, 1, 1};
    engine::Vector3 posSpeed{1, 1, 1};
    bool animRot = true;
    engine::Vector3 rotAmplitude{20, 20, 20};
    engine::Vector3 rotSpeed{1, 1, 1};
    bool animScale = false;
    engine::Vector3 scaleAmplitude{0.1f, 0.1f, 0.1f};
    engine::Vector3 scaleSpeed{1, 1, 1};

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 origPos, origRot, origScale;
    float startAnimOffset = 0.0f;
};
