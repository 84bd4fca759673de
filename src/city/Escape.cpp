/*
 * Subscribes to the Unit's waypoint event, whose handler starts the run animation at a random
 * offset, so pedestrians do not run in step.
 */
#include "city/Escape.h"

#include "city/Unit.h"
#include "platform/anim/Animator.h"
#include "platform/math/Random.h"

using namespace engine;

void Escape::Start() {
    unit = GetComponent<Unit>();
    if (unit) unit->OnWaypointReached += Bind(this, &Escape::FleeAway);
}

void Escape::FleeAway() {
    Run = true;
    if (Animator* animator = GetComponent<Animator>()) animator->CrossFadeInFixedTime("run", 0.1f, 0, Random::Range(0.0f, 1.0f));
}
