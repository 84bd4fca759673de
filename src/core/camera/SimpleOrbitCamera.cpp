/*
 * Each Update turns touches into goal values, clamps them, eases the current values toward them
 * and places the camera around the target. For the angles, x and y are the goals and targetX and
 * targetY the eased values; for the distance, targetDistance is the goal and StartDistance the
 * eased value. Init records the starting limits that ResetCamera restores. A glide to a locked
 * viewpoint sets isLerping, which keeps Update from moving the camera until the glide completes
 * and the angles are read back.
 */
#include "core/camera/SimpleOrbitCamera.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tweenrender/RenderTweens.h"

namespace ZQ::Common {
namespace {

constexpr float kOrbitFactor = 0.2f;
constexpr float kPinchFactor = 0.01f;
constexpr float kObstacleDistance = 1.3f;
constexpr float kResetSeconds = 0.5f;

}  // namespace

using engine::Mathf;
using engine::Vector3;

void SimpleOrbitCamera::Awake() { Init(); }

void SimpleOrbitCamera::Init() {
    // Captured once: a second run could record a locked viewpoint's limits as the initial ones.
    if (IsInitialized) return;
    if (!MainCamera) MainCamera = GetComponent<engine::Camera>();
    mTransform = transform();
    TakeAnglesFromTransform();
    initialOrbitValues = LockedCameraPosition{};
    // Fixed to true rather than copied from OrbitEnabled, so ResetCamera turns orbiting on even if
    // it was off at the start.
    initialOrbitValues.CanMove = true;
    initialOrbitValues.ZoomEnabled = zoomEnabled;
    initialOrbitValues.UseLerp = true;
    initialOrbitValues.ScreenOffset = ScreenOffset;
    initialOrbitValues.DistanceLimits = {MinDistance, MaxDistance};
    initialOrbitValues.XRotationLimits = {XMinLimit, XMaxLimit};
    initialOrbitValues.YRotationLimits = {YMinLimit, YMaxLimit};
    initialOrbitValues.LimitX = LimitX;
    initialOrbitValues.LimitY = LimitY;
    IsInitialized = true;
}

void SimpleOrbitCamera::TakeAnglesFromTransform() {
    const Vector3 angles = mTransform->eulerAngles();
    // The yaw (rotation about the y axis) goes to x and the pitch to y. Goal and eased value are
    // set together, so no easing is left over from the previous angles.
    x = targetX = angles.y;
    y = targetY = angles.x;
}

float SimpleOrbitCamera::ClampAngle(float angle, float min, float max) {
    // Folds by one turn at most before clamping: with limits -20 and 80, -370 becomes -10 and
    // stays, while 100 becomes 80.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

void SimpleOrbitCamera::Update() {
    if (!Target) return;
    const int touches = engine::Input::touchCount();
    // A factor of 0 cancels finger movement while orbiting is off; clamping and easing still run.
    const float orbit = OrbitEnabled ? 1.0f : 0.0f;

    if (touches == 1) {
        x += engine::TouchControls::GetAxis("TouchPad-X") * XSpeed * kOrbitFactor * orbit;
        y += engine::TouchControls::GetAxis("TouchPad-Y") * YSpeed * -kOrbitFactor * orbit;
    }
    if (LimitY) y = ClampAngle(y, YMinLimit, YMaxLimit);
    if (LimitX) x = ClampAngle(x, XMinLimit, XMaxLimit);
    // Covers a share of the remaining gap: with a step of 2 and a frame of 0.02 s, 4% of it.
    targetY = Mathf::Lerp(targetY, y, SmoothingStep * engine::Time::deltaTime);
    targetX = Mathf::Lerp(targetX, x, SmoothingStep * engine::Time::deltaTime);

    if (zoomEnabled) {
        if (touches == 2) {
            const float fingers =
                engine::Vector2::Distance(engine::Input::GetTouch(0).position, engine::Input::GetTouch(1).position);
            // Zero means no earlier measurement, so the first frame of a pinch only records the
            // finger distance. Afterwards, spreading from 200 to 220 gives d = -20, and with
            // ZoomSpeed 5 the goal distance drops by 1.
            if (pinchDist != 0.0f) {
                const float d = pinchDist - fingers;  // spreading the fingers brings the camera closer
                targetDistance = Mathf::Clamp(targetDistance + ZoomSpeed * d * kPinchFactor, MinDistance, MaxDistance);
                if (UseFovZoom)
                    targetFov = Mathf::Clamp(targetFov + FovZoomSpeed * d * kPinchFactor * orbit, MinFov, MaxFov);
            }
            pinchDist = fingers;
        } else {
            // Forgotten when the pinch ends, so the next one doesn't start with a jump from the
            // old finger distance.
            pinchDist = 0.0f;
        }
        // Runs without a pinch too, which brings the goal inside limits that were changed in the
        // meantime.
        targetDistance = Mathf::Clamp(targetDistance + zoomVelocity, MinDistance, MaxDistance);
        StartDistance = Mathf::Lerp(StartDistance, targetDistance, ZoomSmoothing);
        if (UseFovZoom) targetFov = Mathf::Clamp(targetFov + fovZoomVelocity, MinFov, MaxFov);
    }

    if (UseCollision) {
        const Vector3 from = mTransform->position();
        ray = engine::Ray(from, (Target->position() - from).normalized());
        // A hit at 1.0 adds 0.3 to the current distance. The goal distance is untouched, so with
        // zoom enabled later frames ease back toward it.
        if (engine::Physics::SphereCast(ray, CollisionRadius, hit, StartDistance) && hit.distance < kObstacleDistance)
            StartDistance += kObstacleDistance - hit.distance;
    }
    zoomVelocity = 0.0f;

    // During a glide the tweens drive the position, rotation and field of view; writing them here
    // would overrule the glide.
    if (!isLerping) {
        // The field of view follows the zoom only while zooming by field of view: otherwise
        // nothing has brought targetFov into range and the camera keeps its own.
        if (UseFovZoom && zoomEnabled) set_Fov(Mathf::Lerp(Fov(), targetFov, FovSmoothingZoom));
        const engine::Quaternion rotation = engine::Quaternion::Euler(targetY, targetX, TiltAngle);
        // With no rotation and a distance of 10, the camera sits at the target plus (0, 0, -10).
        // ScreenOffset is added unrotated, so it follows the world axes.
        position = rotation * Vector3(0.0f, 0.0f, -StartDistance) + Target->position() + ScreenOffset;
        mTransform->set_rotation(rotation);
        mTransform->set_position(position);
    }

    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) CameraPosition = GetCameraPosition();
}

void SimpleOrbitCamera::SetCameraPosition(ZQ::Common::CameraPosition cameraPosition) {
    // Covers a call that comes before Awake, when the transform isn't cached yet.
    if (!mTransform) Init();
    mTransform->set_rotation(cameraPosition.Rotation);
    mTransform->set_position(cameraPosition.Position);
    TakeAnglesFromTransform();
    StartDistance = cameraPosition.Distance;
}

ZQ::Common::CameraPosition SimpleOrbitCamera::GetCameraPosition() const {
    return {transform()->rotation(), transform()->position(), StartDistance};
}

// In each pair, x is the lower and y the upper bound. xLimits bound the yaw and yLimits the pitch,
// and the angle limits take effect only while their flag is set.
void SimpleOrbitCamera::SetOrbitLimits(engine::Vector2 xLimits, engine::Vector2 yLimits,
                                       engine::Vector2 distanceLimits, bool limitX, bool limitY) {
    XMinLimit = xLimits.x;
    XMaxLimit = xLimits.y;
    YMinLimit = yLimits.x;
    YMaxLimit = yLimits.y;
    MinDistance = distanceLimits.x;
    MaxDistance = distanceLimits.y;
    LimitX = limitX;
    LimitY = limitY;
}

void SimpleOrbitCamera::ResetCamera(bool useLerp) {
    const LockedCameraPosition& initial = initialOrbitValues;
    zoomEnabled = initial.ZoomEnabled;
    OrbitEnabled = initial.CanMove;
    SetOrbitLimits(initial.XRotationLimits, initial.YRotationLimits, initial.DistanceLimits, initial.LimitX,
                   initial.LimitY);
    // Limits and switches have already changed at once; useLerp only decides whether the screen
    // offset jumps or eases.
    if (!useLerp) {
        ScreenOffset = initial.ScreenOffset;
        return;
    }
    engine::TweenManager::To<Vector3>([this] { return ScreenOffset; }, [this](Vector3 v) { ScreenOffset = v; },
                                      initial.ScreenOffset, kResetSeconds)
        ->SetTarget(this);
}

void SimpleOrbitCamera::SetCameraLockedPosition(LockedCameraPosition cameraPoint) {
    zoomEnabled = cameraPoint.ZoomEnabled;
    YMinLimit = cameraPoint.YRotationLimits.x;
    YMaxLimit = cameraPoint.YRotationLimits.y;
    XMinLimit = cameraPoint.XRotationLimits.x;
    XMaxLimit = cameraPoint.XRotationLimits.y;
    MinDistance = cameraPoint.DistanceLimits.x;
    MaxDistance = cameraPoint.DistanceLimits.y;
    LimitX = cameraPoint.LimitX;
    LimitY = cameraPoint.LimitY;
    OrbitEnabled = cameraPoint.CanMove;

    if (!cameraPoint.UseLerp) {
        SetCameraPosition(cameraPoint.CameraPoint);
        ScreenOffset = cameraPoint.ScreenOffset;
        return;
    }
    if (!mTransform) Init();
    // Set before the tweens start and cleared only in OnComplete.
    isLerping = true;
    const auto ease = engine::Ease::InOutSine;
    engine::Ref<SimpleOrbitCamera> self(this);
    // The joined tweens run alongside the rotation, so the 0.6 s move, the longest, decides when
    // the glide completes.
    engine::TweenManager::CreateSequence()
        ->Append(engine::TransformTweens::Rotate(mTransform, cameraPoint.CameraPoint.Rotation, 0.5f)->SetEase(ease))
        ->Join(engine::TweenManager::To<Vector3>([this] { return ScreenOffset; }, [this](Vector3 v) { ScreenOffset = v; },
                                                 cameraPoint.ScreenOffset, 0.4f)
                   ->SetTarget(this)
                   ->SetEase(ease))
        ->Join(engine::RenderTweens::FieldOfView(MainCamera, cameraPoint.FOV, 0.4f)->SetEase(ease))
        ->Join(engine::TransformTweens::Move(mTransform, cameraPoint.CameraPoint.Position, 0.6f)->SetEase(ease))
        ->SetTarget(this)
        ->OnComplete([self, fov = cameraPoint.FOV] {
            if (!self) return;
            // Without this, Update's easing would pull the field of view back toward the goal from
            // before the glide.
            self->targetFov = fov;
            self->fovZoomVelocity = 0.0f;
            self->isLerping = false;
            // Touches can still change the goal angles during the glide, so they are replaced by
            // those of the pose reached.
            self->TakeAnglesFromTransform();
        });
}

}  // namespace ZQ::Common
