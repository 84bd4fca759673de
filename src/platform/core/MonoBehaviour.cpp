/*
 * Ties a script to the player loop and to its coroutines. Enabling passes the script to
 * PlayerLoop, by way of the start queue if it has not started yet, and disabling or destroying it
 * unregisters it. Default callbacks flag themselves when they run, which is how a missing override
 * is found out. Routines are held by weak pointers, so a script can stop them without keeping them
 * alive.
 */
#include "platform/core/MonoBehaviour.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Scheduler.h"
#include "platform/core/detail/PlayerLoop.h"

namespace engine {

MonoBehaviour::~MonoBehaviour() {
    for (auto& weak : routines_)
        if (auto r = weak.lock()) r->stopped = true;
    detail::PlayerLoop::Get().Unregister(this);
}

// The defaults mark the callback as not overridden, so the loop stops calling it.
void MonoBehaviour::FixedUpdate() {
    noFixedUpdate_ = true;
    detail::PlayerLoop::Get().CallbackMissing(this);
}
// An override must not call this base version: that would mark the override itself as missing.
void MonoBehaviour::Update() {
    noUpdate_ = true;
    detail::PlayerLoop::Get().CallbackMissing(this);
}
void MonoBehaviour::LateUpdate() {
    noLateUpdate_ = true;
    detail::PlayerLoop::Get().CallbackMissing(this);
}

// The physics callbacks' defaults mark themselves in the same way.
void MonoBehaviour::OnCollisionEnter(const Collision&) { emptyContactCallbacks_ |= kCollisionEnter; }
// Bits add up as defaults are hit: after OnTriggerEnter (1) and OnCollisionStay (16) the mask is
// 17.
void MonoBehaviour::OnCollisionStay(const Collision&) { emptyContactCallbacks_ |= kCollisionStay; }
void MonoBehaviour::OnCollisionExit(const Collision&) { emptyContactCallbacks_ |= kCollisionExit; }
void MonoBehaviour::OnTriggerEnter(Collider*) { emptyContactCallbacks_ |= kTriggerEnter; }
void MonoBehaviour::OnTriggerStay(Collider*) { emptyContactCallbacks_ |= kTriggerStay; }
void MonoBehaviour::OnTriggerExit(Collider*) { emptyContactCallbacks_ |= kTriggerExit; }

void MonoBehaviour::EngineAwake() { Awake(); }

void MonoBehaviour::EngineEnable() {
    if (started_)
        detail::PlayerLoop::Get().Register(this);
    else
        detail::PlayerLoop::Get().QueueStart(this);
    // Runs after the registration, so if OnEnable deactivates the object, the Unregister that
    // follows has an entry to remove.
    OnEnable();
}

void MonoBehaviour::EngineDisable() {
    detail::PlayerLoop::Get().Unregister(this);
    OnDisable();
}

void MonoBehaviour::EngineDestroy() { OnDestroy(); }

RoutineHandle MonoBehaviour::StartCoroutine(Coroutine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!", this);
        return {};
    }
    // Drops finished and stopped routines first, so the list does not grow with each start.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& w) {
                                       auto r = w.lock();
                                       return !r || r->done || r->stopped;
                                   }),
                    routines_.end());
    RoutineHandle handle = StartRoutine(std::move(routine), this);
    // A routine may already be over when StartRoutine returns; only one still running is tracked.
    if (handle.IsRunning()) routines_.push_back(handle.root());
    return handle;
}

void MonoBehaviour::StopCoroutine(const RoutineHandle& routine) { routine.Stop(); }

void MonoBehaviour::StopAllCoroutines() {
    // The flags are set before Cleanup runs, so the scheduler can see which routines have ended.
    for (auto& weak : routines_)
        if (auto r = weak.lock()) r->stopped = true;
    routines_.clear();
    detail::Scheduler::Get().Cleanup();
}

}  // namespace engine
