/*
 * Adds the parts that footsteps, indoor zones and breakable props need to objects that already
 * exist. One entry point works on a character and needs its controller to be attached beforehand.
 * The other looks up fixed paths under a district and decorates what it finds there, so a district
 * that lacks a group simply goes without that extra.
 */
#include "scenes/CharacterExtras.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "player/character/CharacterController.h"
#include "player/extras/IndoorZone.h"
#include "player/extras/vBreakableObject.h"
#include "player/extras/vFootStep.h"
#include "player/extras/vFootStepHandler.h"

namespace ZQ::Scenes {
namespace {
using engine::GameObject;

// The surfaces of "vAudioSurface", by the district's floor groups.
struct Floor {
    const char* path;
    int surface;
};
constexpr Floor kFloors[] = {
    {"Roads", 0},           // asphalt
    {"Highway", 0},         // asphalt
    {"Sidewalks", 1},       // pavement
    {"Ground", 2},          // grass
    {"Highway-Ground", 2},  // grass
    {"Extras/Floors", 3},   // tiles
};

// Walks the whole subtree, but only objects with a collider get a handler; a plain group object
// still passes the surface on to its children.
void MarkSurface(GameObject* object, int surface) {
    if (object->GetComponent<engine::Collider>()) object->AddComponent<vFootStepHandler>()->SurfaceId = surface;
    for (int i = 0; i < object->transform()->childCount(); ++i)
        MarkSurface(object->transform()->GetChild(i)->gameObject(), surface);
}

// Visits direct children only, unlike MarkSurface, so one zone or prop is one child of the group.
template <class Each> void ForChildren(GameObject* district, const char* path, Each each) {
    engine::Transform* group = district->transform()->Find(path);
    if (!group) return;
    for (int i = 0; i < group->childCount(); ++i) each(group->GetChild(i)->gameObject());
}

engine::character::FootStepTrigger* Foot(GameObject* character, const char* name, float side, float strideOffset) {
    GameObject* foot = GameObject::Create(name);
    foot->transform()->SetParent(character->transform(), false);
    // side is -1 or 1, which mirrors the feet about the character's root. At height 0.06 with
    // radius 0.1, each sphere reaches 0.04 below the root.
    foot->transform()->set_localPosition({side * 0.12f, 0.06f, 0.0f});
    foot->AddComponent<engine::SphereCollider>()->set_radius(0.1f);
    auto* trigger = foot->AddComponent<engine::character::FootStepTrigger>();
    trigger->strideOffset = strideOffset;
    return trigger;
}
}  // namespace

void AddFootsteps(GameObject* character) {
    auto* steps = character->AddComponent<vFootStep>();
    steps->leftFootTrigger = Foot(character, "LeftFoot", -1.0f, 0.0f);
    steps->rightFootTrigger = Foot(character, "RightFoot", 1.0f, 0.5f);
    // Without a controller no sound source is added, since nothing here would use it.
    if (auto* controller = character->GetComponent<CharacterController::CharacterController>())
        controller->SfxSource = character->AddComponent<engine::AudioSource>();
}

void PlaceDistrictExtras(GameObject* district) {
    if (!district) return;
    for (const Floor& floor : kFloors)
        if (engine::Transform* t = district->transform()->Find(floor.path)) MarkSurface(t->gameObject(), floor.surface);
    ForChildren(district, "Extras/IndoorZones", [](GameObject* zone) { zone->AddComponent<IndoorZone>(); });
    ForChildren(district, "Extras/Breakables", [](GameObject* prop) {
        auto* breakable = prop->AddComponent<vBreakableObject>();
        // A prop without a "Broken" child keeps the component's own default.
        if (engine::Transform* broken = prop->transform()->Find("Broken")) breakable->brokenObject = broken;
    });
}

}  // namespace ZQ::Scenes
