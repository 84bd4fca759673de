#pragma once
// The touch-driven camera that circles a target: one finger orbits, two fingers pinch to zoom
// (by distance and optionally by field of view), every change is eased, angle and distance
// limits keep the view in range, and a short sphere cast pushes the camera back from an
// obstacle close in front of the lens. It can jump to a stored pose, report its pose, and
// glide to a locked viewpoint with new limits.
#include "core/camera/LockedCameraPosition.h"
#include "core/profile/CameraPosition.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/math/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace ZQ::Common {

class SimpleOrbitCamera : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Camera> MainCamera;  // the camera on this object when left empty
    engine::Vector3 ScreenOffset;
    bool OrbitEnabled = true;
    float XSpeed = 1.0f;
    float YSpeed = 1.0f;
    float SmoothingStep = 2.0f;
    bool LimitY = true;
    float YMinLimit = -20.0f;
    float YMaxLimit = 80.0f;
    bool LimitX = false;
    float XMinLimit = -20.0f;
    float XMaxLimit = 80.0f;
    float StartDistance = 10.0f;  // the current orbit distance
    float MaxDistance = 25.0f;
    float MinDistance = 1.0f;
    float ZoomSpeed = 5.0f;
    float ZoomSmoothing = 0.1f;
    bool UseFovZoom = true;
    float MinFov = 35.0f;
    float MaxFov = 80.0f;
    float FovZoomSpeed = 5.0f;
    float FovSmoothingZoom = 0.1f;
    float TiltAngle = 0.0f;
    bool UseCollision = true;
    float CollisionRadius = 0.25f;
    bool IsInitialized = false;
    // The pose at the last Space key press (an aid for recording viewpoints).
    ZQ::Common::CameraPosition CameraPosition;

    float Fov() const { return MainCamera->fieldOfView; }
    void set_Fov(float value) { MainCamera->fieldOfView = value; }

    // Captures the starting state; safe to call again.
    void Init();
    void SetCameraPosition(ZQ::Common::CameraPosition cameraPosition);
    ZQ::Common::CameraPosition GetCameraPosition() const;
    void SetOrbitLimits(engine::Vector2 xLimits, engine::Vector2 yLimits, engine::Vector2 distanceLimits, bool limitX,
                        bool limitY);
    // Back to the limits and screen offset captured by the first Init.
    void ResetCamera(bool useLerp);
    void SetCameraLockedPosition(LockedCameraPosition cameraPoint);
    static float ClampAngle(float angle, float min, float max);

    void Awake() override;
    void Update() override;

private:
    void TakeAnglesFromTransform();

    engine::Ref<engine::Transform> mTransform;
    engine::Vector3 position;
    float targetX = 0.0f;
    float targetY = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    bool zoomEnabled = true;
    float pinchDist = 0.0f;
    float zoomVelocity = 0.0f;
    float targetDistance = 10.0f;
    float targetFov = 0.0f;
    float fovZoomVelocity = 0.0f;
    engine::Ray ray;
    engine::RaycastHit hit;
    bool isLerping = false;
    LockedCameraPosition initialOrbitValues;
};

}  // namespace ZQ::Common
