/*
 * Plays random clips on a countdown until an event of its Unit makes the figure run. Start
 * subscribes FleeAway and plays the first clip; Update then calls Tick each time the timer has run
 * below zero, until Run is set.
 */
#include "city/PeopleController.h"

#include "city/Unit.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

using namespace engine;

void PeopleController::Start() {
    unit = GetComponent<::Unit>();
    if (unit) unit->OnWaypointReached += Bind(this, &PeopleController::FleeAway);
    Tick();
}

void PeopleController::Update() {
    if (timer >= 0.0f)
        timer -= Time::deltaTime;
    else if (!Run)
        Tick();
}

void PeopleController::Tick() {
    if (!animNames.empty())
        SetAnimClip(animNames[static_cast<size_t>(Random::Range(0, static_cast<int>(animNames.size())))]);
    timer = Random::Range(3.0f, 5.0f);
}

void PeopleController::SetAnimClip(const std::string& animName) {
    if (Animator* animator = GetComponent<Animator>()) animator->CrossFade(animName, 0.1f, 0, Random::Range(0.0f, 1.0f));
}

void PeopleController::SetTarget(Vector3 point) {
    const Vector3 at = transform()->position();
    // The point is brought to the figure's own height so that it turns without tilting; a point
    // straight above or below gives no direction and is skipped.
    const Vector3 look{point.x, at.y, point.z};
    if (look != at) transform()->LookAt(look);
}

void PeopleController::FleeAway() {
    Run = true;
    if (Animator* animator = GetComponent<Animator>()) animator->CrossFade("run", 0.1f);
}
