/*
 * Turns a shot event into a walk. Run picks a safe place and requests a path, the answer comes
 * back through OnPathFound, and the FollowPath coroutine moves the pedestrian a step each frame.
 * Listen keeps at most one subscription, remembered in listeningTo_.
 */
#include "city/Unit.h"

#include "city/PathRequestManager.h"
#include "city/PlayerBehaviour.h"
#include "city/RandomTargetPicker.h"
#include "platform/core/Time.h"

using namespace engine;

void Unit::Start() {
    started_ = true;
    randomTargetPicker = GetComponent<RandomTargetPicker>();
    // From here on target is this pedestrian's own copy, so OnDestroy can destroy it without
    // touching the template.
    if (target) target = Object::Instantiate(target.get(), Targets.get());
    Listen(true);
}

void Unit::OnEnable() {
    // Does nothing until Start has run, because Start subscribes by itself.
    if (started_) Listen(true);
}

void Unit::OnDisable() {
    Listen(false);
    EndFlight();
}

void Unit::OnDestroy() {
    Listen(false);
    ReleaseWaypoints();
    if (target) Object::Destroy(target.get());
}

void Unit::Listen(bool on) {
    // Unsubscribes from the remembered object, as the public PlayerBehaviour field may have
    // changed since. Doing it first also keeps a repeated call from subscribing twice.
    if (listeningTo_) listeningTo_->OnShooting -= Bind(this, &Unit::Run);
    listeningTo_ = nullptr;
    if (!on || !PlayerBehaviour) return;
    PlayerBehaviour->OnShooting += Bind(this, &Unit::Run);
    listeningTo_ = PlayerBehaviour;
}

void Unit::Run(Vector3 playerPos) {
    if (Vector3::Distance(transform()->position(), playerPos) > FiringEffectRange) return;
    const Vector3 safe = randomTargetPicker ? randomTargetPicker->GetSafeDistance(playerPos) : transform()->position();
    if (target) target->transform()->set_position(safe);
    // The callback holds a Ref and tests it, because the pedestrian may be destroyed before the
    // path arrives.
    Ref<Unit> self = this;
    PathRequestManager::RequestPath(transform()->position(), safe, [self](std::vector<Vector3> waypoints, bool ok) {
        if (self) self->OnPathFound(std::move(waypoints), ok);
    });
    OnWaypointReached();
}

void Unit::OnPathFound(std::vector<Vector3> newPath, bool pathSuccessful) {
    // A path that arrives once the pedestrian is back in the pool, or dead, is not walked.
    if (!pathSuccessful || !isActiveAndEnabled()) return;
    ReleaseWaypoints();
    if (newPath.empty()) {  // already in the target's cell: nowhere to go
        EndFlight();
        path.clear();
        return;
    }
    path = std::move(newPath);
    for (const Vector3& waypoint : path)
        WaypointsObj.emplace_back(WaypointsObjPresentation
                                      ? Object::Instantiate(WaypointsObjPresentation.get(), waypoint,
                                                            Quaternion::identity(), WaypointsParent.get())
                                      : nullptr);
    targetIndex = 0;
    // The old walk has to stop first, or two coroutines would move the pedestrian and advance the
    // same targetIndex.
    StopCoroutine(followRoutine_);
    following_ = true;
    followRoutine_ = StartCoroutine(FollowPath());
}

Coroutine Unit::FollowPath() {
    Vector3 currentWaypoint = path[0];
    while (true) {
        // Exact comparison works because MoveTowards returns the waypoint itself once it lies
        // within one step.
        if (transform()->position() == currentWaypoint) {
            if (++targetIndex >= static_cast<int>(path.size())) {
                following_ = false;
                ReleaseWaypoints();
                co_return;
            }
            currentWaypoint = path[static_cast<size_t>(targetIndex)];
        }
        transform()->set_position(
            Vector3::MoveTowards(transform()->position(), currentWaypoint, MovingSpeed * Time::deltaTime));
        if (transform()->position() != currentWaypoint) transform()->LookAt(currentWaypoint);
        co_await NextFrame{};
    }
}

void Unit::EndFlight() {
    StopCoroutine(followRoutine_);
    following_ = false;
    ReleaseWaypoints();
}

void Unit::ReleaseWaypoints() {
    for (const Ref<GameObject>& marker : WaypointsObj)
        if (marker) Object::Destroy(marker.get());
    WaypointsObj.clear();
}
