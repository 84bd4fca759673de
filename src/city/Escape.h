#pragma once
// Escape: switches a fleeing pedestrian's animation to running when its Unit starts to flee.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Unit;

class Escape : public engine::MonoBehaviour {
public:
    engine::Ref<Unit> unit;
    bool Run = false;

    void Start() override;
    void FleeAway();
};
