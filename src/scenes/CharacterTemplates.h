#pragma once
// The player character templates "Characters/Vozudi-Shooter" and "Characters/Rerir-Shooter":
// the character model with its part sets, body and capsule, the package's third-person
// controller and inventory (holding every weapon's item), the shooter and melee managers over a
// small arm rig, the game's character and its input, and a network view.
namespace ZQ::Scenes {

void RegisterCharacterTemplates();

}  // namespace ZQ::Scenes
