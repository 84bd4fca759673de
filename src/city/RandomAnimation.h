#pragma once
// RandomAnimation: a crowd figure's one-off idle or cheering variants, picked at random each
// time its animator rests in the "Null" state of layer 0; with CheerLoop it cheers for good.
#include "platform/anim/Animator.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class RandomAnimation : public engine::MonoBehaviour {
public:
    int CheeringAnimationsCount = 5;
    int IdleAnimationsCount = 11;
    bool CheerLoop = false;
    bool Cheer = false;
    bool Idle = false;
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void Update() override;
    void Animate();
};
