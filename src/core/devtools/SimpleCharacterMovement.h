#pragma once
// A developer tool: moves its object by keyboard in test scenes. W and S step it forward and
// back by MovementSpeed each frame, A and D turn it 5 degrees; frames are not time-scaled.
#include "platform/core/MonoBehaviour.h"

class SimpleCharacterMovement : public engine::MonoBehaviour {
public:
    float MovementSpeed = 5.0f;
    float LerpSpeed = 5.0f;  // share of the step taken each frame, at most all of it

    void Update() override;
};
