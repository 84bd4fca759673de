/*
 * Switches its own character off once it is both far from the player and off screen; without a
 * camera or player it does nothing.
 */
#include "city/AiNpcOptimizer.h"

#include "core/contracts/ILocalCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

using namespace engine;

void AiNpcOptimizer::Update() {
    Camera* camera = Camera::main();
    auto* player = dynamic_cast<Component*>(ILocalCharacter::Local());
    if (!camera || !player) return;
    const Vector3 position = transform()->position();
    const Vector3 view = camera->WorldToViewportPoint(position);
    // A point behind the camera can also project into the 0 to 1 range, hence the z test.
    const bool inView = view.z > 0.0f && view.x >= 0.0f && view.x <= 1.0f && view.y >= 0.0f && view.y <= 1.0f;
    if (!inView && Vector3::Distance(position, player->transform()->position()) >= OptimizationDistance)
        gameObject()->SetActive(false);
}
