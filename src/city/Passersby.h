#pragma once
// Passersby: a crowd walker's movement. It walks (or runs, or stands) from lane point to lane
// point of its path, turning at speedRotation, may cross to another path at a crossing (first
// 3 s after it started, then at most once every 80 s), and at the end of a path that does not
// loop it asks the lane's spawn box for a replacement and deactivates, going back to the pool.
// When its Unit flees from a shot it leaves the path to it until the path places it again.
#include "city/AnimationState.h"
#include "platform/anim/Animator.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

class MovePath;
#include "city/Unit.h"

class Passersby : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Rigidbody> rigBody;
    engine::Ref<engine::Animator> animator;
    engine::Ref<MovePath> movePath;
    float curMoveSpeed = 0.0f;
    float moveSpeed = 0.0f;
    bool redSemaphore = false;
    bool insideSemaphore = false;
    bool tempStop = false;
    AnimationState animationState = AnimationState::Walk;
    float walkSpeed = 1.2f;
    float runSpeed = 3.0f;
    float speedRotation = 15.0f;
    float viewAngle = 55.0f;
    float viewRadius = 3.0f;
    float distToPeople = 4.0f;
    bool _overrideDefaultAnimationMultiplier = true;
    float _customWalkAnimationMultiplier = 1.0f;
    float _customRunAnimationMultiplier = 1.0f;
    bool CanChangePath = false;
    // The pedestrian's fleeing part, when it has one: a flight takes the walker off its path.
    engine::Ref<::Unit> unit;

    AnimationState& ANIMATION_STATE() { return animationState; }
    AnimationState& LastState() { return lastState; }
    float& WALK_SPEED() { return walkSpeed; }
    float& RUN_SPEED() { return runSpeed; }
    float& SPEED_ROTATION() { return speedRotation; }
    float& VIEW_ANGLE() { return viewAngle; }
    float& VIEW_RADIUS() { return viewRadius; }
    bool& INSIDE() { return insideSemaphore; }
    bool& RED() { return redSemaphore; }
    float& DIST_TO_PEOPLE() { return distToPeople; }
    float& CustomWalkAnimationMultiplier() { return _customWalkAnimationMultiplier; }
    float& CustomRunAnimationMultiplier() { return _customRunAnimationMultiplier; }
    bool& OverrideDefaultAnimationMultiplier() { return _overrideDefaultAnimationMultiplier; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    bool IsValidChangePoint(int pointIndex) const;
    void SwitchToAnotherPath(int fromPoint);
    void DelayChangePaths() { CanChangePath = true; }
    void RandomizeWalkAnimation();
    // A shot sent the pedestrian fleeing: it runs, and its fleeing part walks it from here.
    void FleeAway();

private:
    // Turns toward target from position, where the walker (self) stands.
    void Steer(engine::Transform& self, engine::Vector3 position, float dist, engine::Vector3 target);
    void PointReached();
    // Tests the crossing at point and takes it when allowed.
    void TryCrossing(int point);

    AnimationState lastState = AnimationState::Walk;
    float startWalkSpeed = 0.0f;
    float startRunSpeed = 0.0f;
};
