#pragma once
// The aim crosshair canvas (a headless model): whether the aim is shown, the crosshair set, where
// the crosshair stands on screen and whether the point can be hit, the scope view's camera, and a
// crosshair spread that follows how the local player's character moves.
#include "platform/core/MonoBehaviour.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"

namespace engine::character {

class ThirdPersonController;

class ControlAimCanvas : public MonoBehaviour {
public:
    Ref<Camera> scopeCamera;
    bool isAimActive = false;
    bool isScopeCameraActive = false;
    bool useScopeUI = false;
    int currentAimCanvasID = 0;
    Vector2 aimScreenPosition;  // pixels
    bool isValidPoint = true;
    float crosshairSpread = 1.0f;  // 1 standing still, wider while moving or in the air

    // The character it follows: always the local player's controller.
    ThirdPersonController* character() const;

    void SetActiveAim(bool value) { isAimActive = value; }
    void SetActiveScopeCamera(bool value, bool useUI = false);
    void SetAimCanvasID(int id) { currentAimCanvasID = id; }
    void SetAimToCenter(bool validPoint = true);
    void SetWordPosition(Vector3 wordPosition, bool validPoint = true);
    void UpdateScopeCamera(Vector3 position, Vector3 lookPosition, float zoom = 0.0f);

    void LateUpdate() override;
};

}  // namespace engine::character
