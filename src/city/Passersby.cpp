/*
 * Moves a walker frame by frame toward the point held in its MovePath. Update picks the speed for
 * the current state, eases into it, lets Steer turn the body and then steps forward; within the
 * threshold PointReached chooses the next point instead. Crossings are tried at that moment, and a
 * timer flag limits how often one is taken. NpcHealth and the fleeing Unit change the state from
 * outside, and FleeAway stops this component's updates altogether.
 */
#include "city/Passersby.h"

#include "city/ICrowdCrossings.h"
#include "city/MovePath.h"
#include "city/SpawnPoint.h"
#include "city/Unit.h"
#include "city/WalkPath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

using namespace engine;

namespace {
constexpr float kFirstCrossingAfter = 3.0f;
constexpr float kCrossingEvery = 80.0f;
constexpr float kSpeedUp = 4.5f;
}

void Passersby::Awake() {
    rigBody = GetComponent<Rigidbody>();
    animator = GetComponent<Animator>();
    movePath = GetComponent<MovePath>();
    unit = GetComponent<::Unit>();
    if (unit) unit->OnWaypointReached += Bind(this, &Passersby::FleeAway);
}

void Passersby::OnDestroy() {
    // Mirrors the subscription in Awake, so the unit does not call into a destroyed walker.
    if (unit) unit->OnWaypointReached -= Bind(this, &Passersby::FleeAway);
}

void Passersby::FleeAway() {
    animationState = AnimationState::Run;
    set_enabled(false);
}

void Passersby::Start() {
    lastState = animationState;
    startWalkSpeed = walkSpeed;
    startRunSpeed = runSpeed;
    RandomizeWalkAnimation();
    Invoke(&Passersby::DelayChangePaths, kFirstCrossingAfter);
}

// The random offset keeps walkers that start together from stepping in unison.
void Passersby::RandomizeWalkAnimation() {
    if (animator) animator->CrossFade(AnimationStateName(animationState), 0.1f, 1, Random::Range(0.8f, 2.0f));
}

void Passersby::Update() {
    if (!movePath || !movePath->walkPath) return;
    const float dt = Time::deltaTime;
    float animationSpeed = 0.0f;
    switch (animationState) {
        case AnimationState::Walk:
            moveSpeed = walkSpeed;
            // Playback follows the eased speed, not the wanted one, so the steps slow down and
            // speed up with the body.
            animationSpeed = curMoveSpeed * (_overrideDefaultAnimationMultiplier ? _customWalkAnimationMultiplier : 1.2f);
            break;
        case AnimationState::Run:
            moveSpeed = runSpeed;
            animationSpeed = _overrideDefaultAnimationMultiplier ? curMoveSpeed * _customRunAnimationMultiplier
                                                                 : curMoveSpeed / 3.0f;
            break;
        case AnimationState::idle1:
            moveSpeed = 0.0f;
            // The easing below approaches 0 without reaching it, so a small remainder is cut off
            // to bring the walker to a real stop.
            if (curMoveSpeed < 0.15f) curMoveSpeed = 0.0f;
            break;
    }
    tempStop = animationState == AnimationState::idle1;
    // Comes after the switch, so a walker forced to run takes up runSpeed on the next frame.
    if (insideSemaphore && redSemaphore) animationState = AnimationState::Run;
    if (animator) {
        if (animationState != AnimationState::idle1) animator->speed = animationSpeed;
        animator->Play(tempStop && curMoveSpeed < 0.3f ? "Idle" : AnimationStateName(animationState));
    }
    // Closes a share of the gap each frame: at 60 frames a second 0.075 of it, so a start from 0
    // toward 1.2 gives 0.09 first.
    curMoveSpeed = Mathf::Lerp(curMoveSpeed, moveSpeed, dt * kSpeedUp);

    Transform& self = *transform();
    const Vector3 position = self.position();
    const Vector3 target = movePath->finishPos + Vector3{movePath->randXFinish, 0.0f, movePath->randZFinish};
    // Height is left out, or a point above or below the walker's feet might never count as
    // reached.
    const float dist = Vector3::Distance({position.x, 0.0f, position.z}, {target.x, 0.0f, target.z});
    Steer(self, position, dist, target);
    if (dist > movePath->_walkPointThreshold) {
        if (dt > 0.0f) self.set_position(position + self.forward() * (curMoveSpeed * dt));
    } else {
        PointReached();
    }
}

// Turns gradually toward the target at the walker's own height, which keeps it upright. Close to
// an inner point it already aims at the following one, so corners are rounded; the ends of a path
// that does not loop have no following point and are excluded.
void Passersby::Steer(Transform& self, Vector3 position, float dist, Vector3 target) {
    MovePath& path = *movePath;
    Vector3 aim{target.x, position.y, target.z};
    const bool nearWalking = animationState == AnimationState::Walk && dist < 0.2f;
    const bool nearRunning = animationState == AnimationState::Run && dist < 0.5f;
    const bool inside = path.loop || (path.targetPoint > 0 && path.targetPoint < path.targetPointsTotal);
    if ((nearWalking || nearRunning) && inside) {
        int next = path.forward ? path.targetPoint + 1 : path.targetPoint - 1;
        // Wraps round a loop: with a last index of 4, going on from 4 gives 0 and going back from
        // 0 gives 4.
        if (next > path.targetPointsTotal) next = 0;
        if (next < 0) next = path.targetPointsTotal;
        const Vector3 point = path.walkPath->getNextPoint(path.w, next);
        aim = {point.x, position.y, point.z};
    }
    // A zero direction has no facing to turn to.
    if (aim == position) return;
    if (rigBody)
        rigBody->set_constraints(rigBody->constraints() | RigidbodyConstraints::FreezeRotationX |
                                 RigidbodyConstraints::FreezeRotationZ);
    const Vector3 facing = Vector3::RotateTowards(self.forward(), aim - position, speedRotation * Time::deltaTime, 0.0f);
    if (facing.sqrMagnitude() > 0.0f) self.set_rotation(Quaternion::LookRotation(facing));
}

// Advances the target by one in the walking direction, wrapping on a loop. The crossing is tried
// first and the path's fields are read afterwards, so the step builds on whatever the switch wrote
// there.
void Passersby::PointReached() {
    MovePath& path = *movePath;
    if (path.forward) {
        if (path.targetPoint < path.targetPointsTotal) {
            TryCrossing(path.targetPoint);
            path.finishPos = path.walkPath->getNextPoint(path.w, ++path.targetPoint);
            return;
        }
        if (path.loop) {
            TryCrossing(0);
            path.finishPos = path.walkPath->getStartPoint(path.w);
            path.targetPoint = 0;
            return;
        }
    } else {
        if (path.targetPoint >= 1) {
            TryCrossing(path.targetPoint);
            path.finishPos = path.walkPath->getNextPoint(path.w, --path.targetPoint);
            return;
        }
        if (path.loop) {
            TryCrossing(0);
            path.targetPoint = path.targetPointsTotal;
            path.finishPos = path.walkPath->getNextPoint(path.w, path.targetPoint);
            return;
        }
    }
    // The end of a path that does not loop: a replacement at the lane's start, and back to the pool.
    const auto& boxes = path.walkPath->SpawnPoints;
    if (path.w < static_cast<int>(boxes.size()) && boxes[static_cast<size_t>(path.w)])
        boxes[static_cast<size_t>(path.w)]->AddToSpawnQuery({});
    gameObject()->SetActive(false);
}

void Passersby::TryCrossing(int point) {
    if (IsValidChangePoint(point)) SwitchToAnotherPath(point);
}

// With no crossings service in force the answer is false and the walker keeps to its path.
bool Passersby::IsValidChangePoint(int pointIndex) const {
    ICrowdCrossings* crossings = ICrowdCrossings::Current();
    return crossings && movePath && crossings->CheckChangePointByPath(movePath->walkPath, pointIndex);
}

void Passersby::SwitchToAnotherPath(int fromPoint) {
    // A valid crossing met before the timer has run out is passed by, not remembered for later.
    if (!CanChangePath) return;
    movePath->ChangePath(fromPoint);
    CanChangePath = false;
    Invoke(&Passersby::DelayChangePaths, kCrossingEvery);
}
