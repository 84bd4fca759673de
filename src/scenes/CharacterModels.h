#pragma once
// The two player character models with their wearable part sets, as the editor sets them up.
#include "core/profile/PlayerData.h"
#include "platform/core/GameObject.h"

namespace ZQ::Scenes {

// "Vozudi" (male) or "Rerir" (female): a root with an Animator and a CharacterCustomization
// whose part sets hold pieces tagged with the store's item ids.
engine::GameObject* BuildCharacterModel(Character character);

}  // namespace ZQ::Scenes
