/*
 * Assembles a complete player character on top of the plain model and registers one builder for
 * each of the two characters. The build runs from the model through physics, animation, rig,
 * inventory and combat to the game's own components. The order matters where a later step looks up
 * a component that an earlier one added, as the animator set-up and the footsteps do. Both
 * characters share all of it except the model and the name.
 */
#include "scenes/CharacterTemplates.h"

#include "city/PlayerCriminalHistory.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"
#include "platform/packages/character/AmmoDisplay.h"
#include "platform/packages/character/HitBox.h"
#include "platform/packages/character/ItemManager.h"
#include "platform/packages/character/MeleeManager.h"
#include "platform/packages/character/ShooterManager.h"
#include "platform/packages/character/ThirdPersonController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/GameLoader.h"
#include "player/character/CharacterController.h"
#include "player/character/ShooterMeleeInput.h"
#include "player/enterexit/EnterExitPlayer.h"
#include "scenes/CharacterExtras.h"
#include "scenes/CharacterModels.h"
#include "scenes/WeaponTemplates.h"

namespace ZQ::Scenes {
namespace {
engine::Transform* Bone(engine::Transform* parent, const char* name, engine::Vector3 localPosition) {
    engine::GameObject* bone = engine::GameObject::Create(name);
    bone->transform()->SetParent(parent, false);
    bone->transform()->set_localPosition(localPosition);
    return bone->transform();
}

// The bones the shooter and the inventory use: the chest, both arms and hands.
void BuildRig(engine::GameObject* go) {
    // The offsets add up: 1.0 + 0.15 + 0.25 puts the chest 1.4 above the root.
    engine::Transform* chest = Bone(Bone(Bone(go->transform(), "Hips", {0, 1.0f, 0}), "Spine", {0, 0.15f, 0}), "Chest", {0, 0.25f, 0});
    for (const bool right : {true, false}) {
        // Mirrors the arm: only the x offsets change sign. The right hand ends at x 0.08 + 0.12 =
        // 0.2 and height 1.4 + 0.15 - 0.28 - 0.25 = 1.02, so the arms hang straight down.
        const float side = right ? 1.0f : -1.0f;
        engine::Transform* shoulder = Bone(chest, right ? "RightShoulder" : "LeftShoulder", {side * 0.08f, 0.15f, 0});
        engine::Transform* upper = Bone(shoulder, right ? "RightUpperArm" : "LeftUpperArm", {side * 0.12f, 0, 0});
        engine::Transform* lower = Bone(upper, right ? "RightLowerArm" : "LeftLowerArm", {0, -0.28f, 0});
        Bone(lower, right ? "RightHand" : "LeftHand", {0, -0.25f, 0});
    }
}

// The shooter manager, and fists that hit in front of the chest.
void AddCombat(engine::GameObject* go) {
    auto* shooter = go->AddComponent<engine::character::ShooterManager>();
    shooter->blockAimLayer = 1;
    auto* melee = go->AddComponent<engine::character::MeleeManager>();
    melee->defaultDamage.damageValue = 10;
    engine::GameObject* fist = engine::GameObject::Create("Fist");
    fist->transform()->SetParent(go->transform(), false);
    // The centre lies beyond the body capsule, whose radius is 0.3. With its own radius of 0.3 the
    // hit box spans 0.25 to 0.85 ahead of the root, so moving it back would shorten the reach of a
    // punch.
    fist->transform()->set_localPosition({0.15f, 1.3f, 0.55f});
    auto* box = fist->AddComponent<engine::character::HitBox>();
    box->radius = 0.3f;
    melee->unarmedHitBoxes.emplace_back(box);
}

engine::GameObject* BuildPlayerCharacter(Character character) {
    engine::GameObject* go = BuildCharacterModel(character);
    go->set_name(character == Character::Vozudi ? "Vozudi-Shooter" : "Rerir-Shooter");
    go->set_tag("Player");
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->set_mass(70.0f);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->set_height(1.8f);
    capsule->set_radius(0.3f);
    // Half the height of 1.8, so the bottom of the capsule rests at the root and the character
    // stands on its origin.
    capsule->set_center({0.0f, 0.9f, 0.0f});
    // BuildCharacterModel has already added the Animator; the result is used without a null check,
    // so the model must keep providing one.
    go->GetComponent<engine::Animator>()->runtimeAnimatorController =
        engine::Resources::Load<engine::RuntimeAnimatorController>("Animations/Player-Character");
    go->AddComponent<engine::character::ThirdPersonController>();
    BuildRig(go);
    auto* inventory = go->AddComponent<engine::character::ItemManager>();
    // Each character gets its own copies of the items. Which weapons the player owns plays no part
    // here.
    for (const engine::character::Item& item : WeaponItems()) inventory->items.push_back(item);
    AddCombat(go);
    go->AddComponent<engine::NetworkView>();
    go->AddComponent<CharacterController::CharacterController>()->IsShooterController = true;
    go->AddComponent<Ostrel::CharacterController::ShooterMeleeInput>();
    // The probe looks at car bodies, which stand lower than a character's chest.
    go->AddComponent<EnterExitPlayer>()->RayHeight = 0.8f;
    // Has to follow the CharacterController above, because AddFootsteps looks it up to hand it the
    // sound source.
    AddFootsteps(go);
    go->AddComponent<Tolvek::PoliceSystem::PlayerCriminalHistory>();
    return go;
}
}  // namespace

void RegisterCharacterTemplates() {
    // The builder captures nothing, so it stays valid after this function has returned.
    engine::Resources::RegisterTemplate(GameLoader::VozudiResource,
                                        [] { return BuildPlayerCharacter(Character::Vozudi); });
    engine::Resources::RegisterTemplate(GameLoader::RerirResource,
                                        [] { return BuildPlayerCharacter(Character::Rerir); });
}

}  // namespace ZQ::Scenes
