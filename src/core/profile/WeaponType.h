/*
 * Gives each weapon kind a fixed number, from 0 to 5.
 */
#pragma once

enum class WeaponType { Melee = 0, Pistol = 1, AssaultRifle = 2, Grenade = 3, Shotgun = 4, RocketLauncher = 5 };
