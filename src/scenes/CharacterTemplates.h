#pragma once
// The player character templates "Characters/Vozudi-Shooter" and "Characters/Rerir-Shooter":
// the character model with its part sets, body and capsule, the package's third-person
// controller and inventory, the game's character and its input, and a network view.
namespace ZQ::Scenes {

void RegisterCharacterTemplates();

}  // namespace ZQ::Scenes
