/*
 * Fires an idle or cheer trigger with a random variant number whenever the animator is found back
 * in its resting state.
 */
#include "city/RandomAnimation.h"

#include "platform/math/Random.h"

using namespace engine;

namespace {
const int kRandomCheer = Animator::StringToHash("RandomCheer");
const int kRandomIdle = Animator::StringToHash("RandomIdle");
const int kCheer = Animator::StringToHash("Cheer");
const int kIdle = Animator::StringToHash("Idle");
const int kLoopCheering = Animator::StringToHash("LoopCheering");
}  // namespace

void RandomAnimation::Awake() {
    animator = GetComponent<Animator>();
    if (CheerLoop) {
        Cheer = true;
        if (animator) animator->SetBool(kLoopCheering, true);
    }
    Animate();
}

void RandomAnimation::Update() {
    if (!CheerLoop) Animate();
}

void RandomAnimation::Animate() {
    if (!animator || !animator->GetCurrentAnimatorStateInfo(0).IsName("Null")) return;
    // Without Cheer the figure idles, whatever Idle says. With both set, five of the ten draws are
    // odd, so idling and cheering are equally likely.
    const bool idle = !Cheer || (Idle && Random::Range(0, 10) % 2 == 1);
    if (idle) {
        // The variant is set before the trigger, so the transition finds it in place.
        animator->SetInteger(kRandomIdle, Random::Range(0, IdleAnimationsCount));
        animator->SetTrigger(kIdle);
    } else {
        animator->SetInteger(kRandomCheer, Random::Range(0, CheeringAnimationsCount));
        animator->SetTrigger(kCheer);
    }
}
