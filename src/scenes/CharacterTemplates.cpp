#include "scenes/CharacterTemplates.h"

#include "city/PlayerCriminalHistory.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"
#include "platform/packages/character/ItemManager.h"
#include "platform/packages/character/ThirdPersonController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/GameLoader.h"
#include "player/character/CharacterController.h"
#include "player/character/ThirdPersonInput.h"
#include "player/enterexit/EnterExitPlayer.h"
#include "scenes/CharacterModels.h"

namespace ZQ::Scenes {
namespace {
engine::GameObject* BuildPlayerCharacter(Character character) {
    engine::GameObject* go = BuildCharacterModel(character);
    go->set_name(character == Character::Vozudi ? "Vozudi-Shooter" : "Rerir-Shooter");
    go->set_tag("Player");
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->set_mass(70.0f);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->set_height(1.8f);
    capsule->set_radius(0.3f);
    capsule->set_center({0.0f, 0.9f, 0.0f});
    go->GetComponent<engine::Animator>()->runtimeAnimatorController =
        engine::Resources::Load<engine::RuntimeAnimatorController>("Animations/Player-Character");
    go->AddComponent<engine::character::ThirdPersonController>();
    go->AddComponent<engine::character::ItemManager>();
    go->AddComponent<engine::NetworkView>();
    go->AddComponent<CharacterController::CharacterController>();
    go->AddComponent<Ostrel::CharacterController::ThirdPersonInput>();
    // The probe looks at car bodies, which stand lower than a character's chest.
    go->AddComponent<EnterExitPlayer>()->RayHeight = 0.8f;
    go->AddComponent<Tolvek::PoliceSystem::PlayerCriminalHistory>();
    return go;
}
}  // namespace

void RegisterCharacterTemplates() {
    engine::Resources::RegisterTemplate(GameLoader::VozudiResource,
                                        [] { return BuildPlayerCharacter(Character::Vozudi); });
    engine::Resources::RegisterTemplate(GameLoader::RerirResource,
                                        [] { return BuildPlayerCharacter(Character::Rerir); });
}

}  // namespace ZQ::Scenes
