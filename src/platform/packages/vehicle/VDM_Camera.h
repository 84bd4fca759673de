#pragma once
// VDM_Camera: the camera that follows the driven car. Views, switched in turn by ChangeCamera:
//   Chase: behind and above the car, following its heading with smoothing, looking ahead of it
//          more the faster it goes, and pulled in towards the car when something stands
//          between the car and the lens;
//   Near:  close on the car (just above the bonnet), fixed to it.
// It runs after the frame's updates, so it sees where the car is this frame.
#include "platform/core/LayerMask.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace engine {

class VDM_Camera : public MonoBehaviour {
public:
    enum class CameraMode { Chase = 0, Near = 1 };
    static constexpr int kModeCount = 2;

    Ref<Transform> cameraTarget;  // the car followed; nothing moves while it is empty
    Ref<Camera> actualCamera;     // the camera on this object or below it, made at Awake when none
    CameraMode cameraMode = CameraMode::Chase;
    int cameraSwitchCount = 0;    // ChangeCamera calls since the last reset; picks the view

    float chaseDistance = 6.5f;
    float chaseHeight = 2.2f;
    float lookHeight = 1.0f;        // where the chase view looks, above the car's origin
    float positionSmoothing = 6.0f;  // per second: how fast the chase view closes on its place
    float rotationSmoothing = 10.0f;
    float lookAheadTime = 0.35f;    // seconds of the car's velocity added to the look point
    float maximumLookAhead = 10.0f;  // metres
    Vector3 nearOffset{0.0f, 1.3f, 0.6f};  // in the car's space
    LayerMask occlusionLayers = Physics::DefaultRaycastLayers;
    float occlusionMargin = 0.3f;  // metres kept in front of an obstacle

    void SetTarget(Transform* car);
    // The next view; the count goes up and the view follows it.
    void ChangeCamera();
    // Back to the first view with the count at 0.
    void ResetCamera();

    void Awake() override;
    void LateUpdate() override;

private:
    void Chase(Transform& car, float dt);
    void Near(Transform& car);

    Ref<Rigidbody> targetBody_;
};

}  // namespace engine
