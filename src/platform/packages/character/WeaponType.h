#pragma once
// The category of an equippable weapon, stored on its equipment component. The game keeps the
// same values in its own records.
namespace engine::character {

enum class WeaponType { Melee = 0, Pistol = 1, AssaultRifle = 2, Grenade = 3, Shotgun = 4, RocketLauncher = 5 };

}  // namespace engine::character
