/*
 * Keeps the state of the aim display: setters place the crosshair and switch the scope camera, and
 * LateUpdate recomputes the spread from the local player's controller each frame. The controller
 * is looked up anew every time rather than stored.
 */
#include "platform/packages/character/ControlAimCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/packages/character/ICharacterController.h"
#include "platform/packages/character/ThirdPersonController.h"

namespace engine::character {

ThirdPersonController* ControlAimCanvas::character() const {
    // Controllers without an owner are passed over, and the result is null while no local player's
    // character exists.
    for (ThirdPersonController* c : ThirdPersonController::All()) {
        ICharacterController* owner = c->charController();
        if (owner && owner->IsLocalPlayerCharacter()) return c;
    }
    return nullptr;
}

void ControlAimCanvas::SetActiveScopeCamera(bool value, bool useUI) {
    isScopeCameraActive = value;
    useScopeUI = value && useUI;
    if (Camera* camera = scopeCamera.get()) camera->gameObject()->SetActive(value);
}

void ControlAimCanvas::SetAimToCenter(bool validPoint) {
    aimScreenPosition = {static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f};
    isValidPoint = validPoint;
}

void ControlAimCanvas::SetWordPosition(Vector3 wordPosition, bool validPoint) {
    isValidPoint = validPoint;
    Camera* camera = Camera::main();
    if (!camera) {
        // With no main camera there is nothing to project through, so the crosshair goes to the
        // screen centre.
        SetAimToCenter(validPoint);
        return;
    }
    const Vector3 screen = camera->WorldToScreenPoint(wordPosition);
    aimScreenPosition = {screen.x, screen.y};
}

void ControlAimCanvas::UpdateScopeCamera(Vector3 position, Vector3 lookPosition, float zoom) {
    Camera* camera = scopeCamera.get();
    // Ignored until SetActiveScopeCamera has turned the scope on.
    if (!camera || !isScopeCameraActive) return;
    camera->transform()->set_position(position);
    // Comes after the move, because the direction is taken from the camera's new position.
    camera->transform()->LookAt(lookPosition);
    // Greater zoom narrows the view: 1 gives 60 degrees, and 80 would give -19, so it is held at
    // 1. Zero leaves the field of view as it was.
    if (zoom > 0.0f) camera->fieldOfView = Mathf::Clamp(61.0f - zoom, 1.0f, 179.0f);
}

void ControlAimCanvas::LateUpdate() {
    ThirdPersonController* c = character();
    if (!c) {
        crosshairSpread = 1.0f;
        return;
    }
    // A speed of 4 gives a spread of 3 on the ground and 3.5 in the air.
    crosshairSpread = 1.0f + c->speed * 0.5f + (c->isGrounded ? 0.0f : 0.5f);
}

}  // namespace engine::character
