/*
 * Keeps orbit angles, a zoom offset and a wanted state, and turns them into a camera pose once per
 * late update. RotateCamera, Zoom, ApplyRecoil and ChangeState only store values; CameraMovement
 * blends the state, follows the target with a pivot, casts for obstacles and then writes the
 * transform. A look point replaces the orbit, and a lock target overwrites the stored angles, so
 * the view goes on from there once the lock is released.
 */
#include "platform/packages/character/ThirdPersonCamera.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace engine::character {
namespace {

Ref<ThirdPersonCamera>& Instance() {
    static Ref<ThirdPersonCamera> live;
    return live;
}

}  // namespace

ThirdPersonCamera* ThirdPersonCamera::instance() {
    // When the live one is gone, the next camera in the scene takes over.
    if (!Instance().get()) Instance() = Object::FindObjectOfType<ThirdPersonCamera>();
    // Still null when the scene holds no such camera.
    return Instance().get();
}

void ThirdPersonCamera::Awake() {
    if (!Instance().get()) Instance() = this;
}

void ThirdPersonCamera::Start() {
    // Both copies get the start state, so the first frames have nothing to blend. An unknown name
    // falls back to the first state in the list, and an empty list leaves the built-in defaults.
    if (const ThirdPersonCameraState* s = Find(startState)) current_ = target_ = *s;
    else if (!CameraStateList.empty()) current_ = target_ = CameraStateList.front();
    distance_ = current_.defaultDistance;
    if (Transform* t = mainTarget.get()) mouseX_ = t->eulerAngles().y;
}

void ThirdPersonCamera::SetMainTarget(Transform* target) {
    mainTarget = target;
    // Makes the next CameraMovement put the pivot straight on the new target instead of gliding
    // over from the old one.
    placed_ = false;
    if (target) mouseX_ = target->eulerAngles().y;
}

const ThirdPersonCameraState* ThirdPersonCamera::Find(const std::string& name) const {
    for (const ThirdPersonCameraState& s : CameraStateList)
        if (s.Name == name) return &s;
    return nullptr;
}

void ThirdPersonCamera::ChangeState(const std::string& stateName, bool hasSmooth) { ChangeState(stateName, "", hasSmooth); }

void ThirdPersonCamera::ChangeState(const std::string& stateName, const std::string& pointName, bool hasSmooth) {
    const ThirdPersonCameraState* s = Find(stateName);
    if (!s) {
        Debug::LogWarning("Camera state '" + stateName + "' not found", this);
        return;
    }
    // Asking again for the same state and point changes nothing, not even the smoothing flag, so a
    // running blend goes on.
    if (target_.Name == stateName && lookPointName_ == pointName) return;
    target_ = *s;
    lookPointName_ = pointName;
    lookPoint_ = nullptr;
    // The pointer goes into target_'s own list, so the search must follow the copy above, which
    // can replace that storage. An unknown or empty point name leaves it null, and the camera
    // orbits.
    for (const LookPoint& p : target_.lookPoints)
        if (!pointName.empty() && p.pointName == pointName) lookPoint_ = &p;
    smoothing_ = hasSmooth;
    // The state is the new one at once; with smoothing only its values blend over.
    current_.Name = target_.Name;
    if (!hasSmooth) current_ = target_;
}

void ThirdPersonCamera::RotateCamera(float x, float y) {
    mouseX_ += x * current_.xMouseSensitivity;
    mouseY_ -= y * current_.yMouseSensitivity;
    mouseY_ = Mathf::Clamp(mouseY_, current_.yMinLimit, current_.yMaxLimit);
    // The full range of -360 to 360 means no yaw limit, and the angle wraps: 370 becomes 10. A
    // narrower range on either side clamps instead.
    if (current_.xMinLimit > -360.0f || current_.xMaxLimit < 360.0f) mouseX_ = Mathf::Clamp(mouseX_, current_.xMinLimit, current_.xMaxLimit);
    else mouseX_ = Mathf::Repeat(mouseX_, 360.0f);
}

void ThirdPersonCamera::Zoom(float scroll) { zoomOffset_ -= scroll * zoomSpeed; }

void ThirdPersonCamera::ApplyRecoil(float horizontal, float vertical) {
    mouseX_ += horizontal;
    // The kick is in degrees and skips the sensitivity. Subtracting it tilts the view up, as in
    // RotateCamera.
    mouseY_ = Mathf::Clamp(mouseY_ - vertical, current_.yMinLimit, current_.yMaxLimit);
}

void ThirdPersonCamera::Blend(ThirdPersonCameraState& c, const ThirdPersonCameraState& t, float k) {
    auto lerp = [k](float& a, float b) { a = Mathf::Lerp(a, b, k); };
    c.Name = t.Name;
    lerp(c.right, t.right);
    lerp(c.defaultDistance, t.defaultDistance);
    lerp(c.minDistance, t.minDistance);
    lerp(c.maxDistance, t.maxDistance);
    lerp(c.height, t.height);
    lerp(c.fov, t.fov);
    // Follow speed, sensitivities, limits and look points switch at once; only the values that
    // shape the picture are blended.
    c.smoothFollow = t.smoothFollow;
    c.xMouseSensitivity = t.xMouseSensitivity;
    c.yMouseSensitivity = t.yMouseSensitivity;
    c.yMinLimit = t.yMinLimit;
    c.yMaxLimit = t.yMaxLimit;
    c.xMinLimit = t.xMinLimit;
    c.xMaxLimit = t.xMaxLimit;
    c.lookPoints = t.lookPoints;
}

void ThirdPersonCamera::LateUpdate() { CameraMovement(Time::deltaTime); }

void ThirdPersonCamera::CameraMovement(float deltaTime) {
    Transform* target = mainTarget.get();
    if (!target) return;
    // The factor is a share of what remains: at 6 and a frame of 1/60 s, a tenth of the gap closes
    // per frame.
    if (smoothing_) Blend(current_, target_, smoothBetweenState * deltaTime);
    else current_ = target_;

    if (lookPoint_) {
        const Vector3 position = target->TransformPoint(lookPoint_->positionPoint);
        const Quaternion rotation = lookPoint_->freeRotation ? Quaternion::Euler(mouseY_, mouseX_, 0.0f)
                                                             : target->rotation() * Quaternion::Euler(lookPoint_->eulerAngle);
        transform()->SetPositionAndRotation(position, rotation);
        // Pivot, distance and obstacle cast are skipped, so a look point is not pushed in by
        // walls.
        return;
    }

    const Vector3 wantedPivot = target->position() + Vector3::up() * current_.height;
    pivot_ = placed_ ? Vector3::Lerp(pivot_, wantedPivot, current_.smoothFollow * deltaTime) : wantedPivot;
    if (Transform* lock = lockTarget.get()) {
        const Vector3 to = lock->position() - pivot_;
        // A lock target right at the pivot gives no direction to look in, so the angles stay as
        // they are.
        if (to.sqrMagnitude() > 1e-6f) {
            const Vector3 angles = Quaternion::LookRotation(to).eulerAngles();
            mouseX_ = angles.y;
            // Euler angles come as 0 to 360; DeltaAngle turns 350 into -10. Without it a slight
            // upward look would be clamped to the lower view limit.
            mouseY_ = Mathf::Clamp(Mathf::DeltaAngle(0.0f, angles.x), current_.yMinLimit, current_.yMaxLimit);
        }
    }
    const Quaternion rotation = Quaternion::Euler(mouseY_, mouseX_, 0.0f);
    const Vector3 shoulder = pivot_ + rotation * Vector3::right() * current_.right;
    const float wanted = Mathf::Clamp(current_.defaultDistance + zoomOffset_, current_.minDistance, current_.maxDistance);
    // Pushed in at once by what lies between the shoulder and the camera; eases back out.
    const Vector3 back = rotation * Vector3::back();
    RaycastHit hit;
    float allowed = wanted;
    if (Physics::SphereCast(shoulder, clipSphereRadius, back, hit, wanted, cullingLayer, QueryTriggerInteraction::Ignore)) {
        allowed = hit.distance;
        recovering_ = true;
    }
    // After a push to 1.0 with 2.5 free again, a follow speed of 10 and a frame of 1/60 s give
    // 1.25 next. Within 5 mm the easing ends, and from then on zoom changes apply at once.
    if (recovering_ && placed_ && allowed > distance_) {
        distance_ = Mathf::Lerp(distance_, allowed, current_.smoothFollow * deltaTime);
        if (allowed - distance_ < 0.005f) recovering_ = false;
    } else {
        distance_ = allowed;
        if (allowed >= wanted) recovering_ = false;
    }
    placed_ = true;
    transform()->SetPositionAndRotation(shoulder + back * distance_, rotation);
    if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = current_.fov;
}

}  // namespace engine::character
