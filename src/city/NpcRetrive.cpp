/*
 * Start gathers the player and the skinned meshes once, and Update then uses them to decide
 * whether the object may stay active.
 */
#include "city/NpcRetrive.h"

#include "city/FrustumCulling.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/packages/character/ThirdPersonController.h"

using namespace engine;

void NpcRetrive::Start() {
    sight = GetComponent<FrustumCulling>();
    if (auto* controller = Object::FindObjectOfType<character::ThirdPersonController>()) player = controller->transform();
    renderers.clear();
    for (SkinnedMeshRenderer* r : GetComponentsInChildren<SkinnedMeshRenderer>(true)) renderers.emplace_back(r);
}

void NpcRetrive::OnEnable() { Debug::Log(gameObject()->name() + " - Enabled", this); }

void NpcRetrive::Update() {
    // Without a player found in Start the object is not switched off here.
    if (Time::frameCount % 10 != 0 || !player) return;
    if (Vector3::Distance(transform()->position(), player->position()) < distanceBetween) return;
    bool visible = false;
    // One visible mesh is enough to keep a distant pedestrian; with no meshes it counts as unseen.
    for (const auto& r : renderers) visible = visible || (r && r->isVisible());
    if (!visible) Debug::Log(gameObject()->name() + " - Disabled", this);
    gameObject()->SetActive(visible);
}
