/*
 * Sets the animator's number before firing its trigger; without an Animator nothing happens.
 */
#include "city/PlayAnimation.h"

#include "platform/anim/Animator.h"

using namespace engine;

void PlayAnimation::Start() {
    Animator* animator = GetComponent<Animator>();
    if (!animator) return;
    animator->SetInteger("Index", Index);
    animator->SetTrigger("Animate");
}
