#pragma once
// LifeTime: its object is destroyed Lifetime seconds after it starts.
#include "platform/core/MonoBehaviour.h"

class LifeTime : public engine::MonoBehaviour {
public:
    float Lifetime = 3.0f;

    void Start() override;
};
