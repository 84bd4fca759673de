#pragma once
// AiNpcOptimizer: a character at least OptimizationDistance from the local player and outside
// the gameplay camera's view is switched off (back to its pool); nothing here switches it on.
#include "platform/core/MonoBehaviour.h"

class AiNpcOptimizer : public engine::MonoBehaviour {
public:
    float OptimizationDistance = 40.0f;

    void Update() override;
};
