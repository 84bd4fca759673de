/*
 * Places the camera once per frame from the pose of the followed car. LateUpdate picks the view:
 * the near one copies the car's pose outright, while the chase one eases from the camera's own
 * current transform, which is thus its only memory between frames. The chase view settles the
 * position first, including any pull-in, and only then aims, so the look direction fits the final
 * place.
 */
#include "platform/packages/vehicle/VDM_Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace engine {

void VDM_Camera::Awake() {
    if (!actualCamera) actualCamera = gameObject()->GetComponentInChildren<Camera>(true);
    if (!actualCamera) actualCamera = gameObject()->AddComponent<Camera>();
}

void VDM_Camera::SetTarget(Transform* car) {
    cameraTarget = car;
    // The body is cached here for two uses in Chase: its velocity shifts the look point, and ray
    // hits on it are ignored. Without a body the view looks straight at the pivot.
    targetBody_ = car ? car->gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void VDM_Camera::ChangeCamera() {
    ++cameraSwitchCount;
    cameraMode = static_cast<CameraMode>(cameraSwitchCount % kModeCount);
}

void VDM_Camera::ResetCamera() {
    cameraSwitchCount = 0;
    cameraMode = CameraMode::Chase;
}

void VDM_Camera::LateUpdate() {
    Transform* car = cameraTarget.get();
    if (!car) return;
    if (cameraMode == CameraMode::Near)
        Near(*car);
    else
        Chase(*car, Time::deltaTime);
}

void VDM_Camera::Chase(Transform& car, float dt) {
    Transform& self = *transform();
    // Behind the car along its heading on the ground, whatever its pitch and roll.
    Vector3 heading = Vector3::ProjectOnPlane(car.forward(), Vector3::up());
    // A car pointing straight up or down has no heading on the ground, so the world's forward
    // stands in.
    heading = heading.sqrMagnitude() > 1e-6f ? heading.normalized() : Vector3::forward();
    const Vector3 pivot = car.position() + Vector3::up() * lookHeight;
    const Vector3 wanted = car.position() - heading * chaseDistance + Vector3::up() * chaseHeight;
    Vector3 position = Vector3::Lerp(self.position(), wanted, 1.0f - std::exp(-positionSmoothing * dt));

    // Pulled in front of whatever stands between the car and the lens (the car itself aside).
    const Vector3 back = position - pivot;
    // Below the small threshold there is no usable ray direction, and dividing by reach would
    // fail.
    const float reach = back.magnitude();
    if (reach > 1e-4f) {
        for (const RaycastHit& hit :
             Physics::RaycastAll(pivot, back / reach, reach, occlusionLayers, QueryTriggerInteraction::Ignore)) {
            if (targetBody_ && hit.rigidbody() == targetBody_.get()) continue;
            // The distance is held at 0 so that an obstacle closer than the margin cannot push the
            // camera to the far side of the pivot.
            position = pivot + back / reach * Mathf::Max(hit.distance - occlusionMargin, 0.0f);
            break;
        }
    }

    Vector3 ahead = targetBody_ ? targetBody_->velocity() * lookAheadTime : Vector3::zero();
    // At 20 m/s the default look-ahead is 7 m; at 30 m/s it would be 10.5 m and is held to 10.
    ahead = Vector3::ClampMagnitude(Vector3::ProjectOnPlane(ahead, Vector3::up()), maximumLookAhead);
    const Vector3 look = pivot + ahead - position;
    Quaternion rotation = self.rotation();
    if (look.sqrMagnitude() > 1e-6f)
        rotation = Quaternion::Slerp(rotation, Quaternion::LookRotation(look), 1.0f - std::exp(-rotationSmoothing * dt));
    // Eased by 1 - exp(-rate * dt), the motion keeps the same pace at different frame rates: a
    // rate of 6 over 1/60 s closes about 9.5% of the gap.
    self.SetPositionAndRotation(position, rotation);
}

void VDM_Camera::Near(Transform& car) { transform()->SetPositionAndRotation(car.TransformPoint(nearOffset), car.rotation()); }

}  // namespace engine
