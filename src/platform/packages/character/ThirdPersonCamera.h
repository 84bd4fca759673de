#pragma once
// The third-person camera: one instance in the scene that orbits its main target from the
// shoulder, by states chosen by name (blended with smoothing), turned by (x, y) within the
// state's limits, zoomed, and pushed in by obstacles between the pivot and the camera (a sphere
// cast). A lock target turns it towards that target; a look point places it at a fixed view.
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/packages/character/ThirdPersonCameraState.h"

namespace engine::character {

class ThirdPersonCamera : public MonoBehaviour {
public:
    std::vector<ThirdPersonCameraState> CameraStateList;
    Ref<Transform> mainTarget;
    Ref<Transform> lockTarget;
    int cullingLayer = 1;            // what pushes the camera in
    float clipSphereRadius = 0.2f;
    float smoothBetweenState = 6.0f;
    float zoomSpeed = 1.0f;
    std::string startState = "Default";

    // The live instance: the first awake camera, then the next one found once it is destroyed.
    static ThirdPersonCamera* instance();

    void SetMainTarget(Transform* target);
    // Unknown names keep the current state and warn.
    void ChangeState(const std::string& stateName, bool hasSmooth);
    void ChangeState(const std::string& stateName, const std::string& pointName, bool hasSmooth);
    void RotateCamera(float x, float y);
    void Zoom(float scroll);
    // Adds a kick to the orbit angles (weapons' recoil).
    void ApplyRecoil(float horizontal, float vertical);

    const std::string& currentStateName() const { return current_.Name; }
    const ThirdPersonCameraState& currentState() const { return current_; }
    float distance() const { return distance_; }
    float mouseX() const { return mouseX_; }
    float mouseY() const { return mouseY_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    // Places the camera now (the late step calls it with the frame time).
    void CameraMovement(float deltaTime);

private:
    const ThirdPersonCameraState* Find(const std::string& name) const;
    static void Blend(ThirdPersonCameraState& current, const ThirdPersonCameraState& target, float t);

    ThirdPersonCameraState current_;
    ThirdPersonCameraState target_;
    const LookPoint* lookPoint_ = nullptr;
    std::string lookPointName_;
    bool smoothing_ = false;
    float mouseX_ = 0.0f;
    float mouseY_ = 10.0f;
    float zoomOffset_ = 0.0f;
    float distance_ = 2.5f;
    Vector3 pivot_;
    bool placed_ = false;
    bool recovering_ = false;  // pushed in by an obstacle, easing back out
};

}  // namespace engine::character
