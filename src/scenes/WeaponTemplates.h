#pragma once
// The weapons of "Game-Stores-Data" as object templates ("Weapons/" + store id), their
// projectiles, and the inventory items that equip them. Every firearm is authored with a full
// clip: its item's "AmmoCount" and its Ammo equal its clip size, since the saved ammunition is
// clip plus reserve.
#include <string>
#include <vector>

#include "platform/packages/character/Item.h"
#include "platform/packages/character/WeaponType.h"

namespace ZQ::Scenes {

struct WeaponTemplate {
    const char* WeaponId;  // the store id, the save key
    int ItemId;            // the inventory item id
    engine::character::WeaponType Type;
};

// The weapons in store order, with their inventory item ids.
const std::vector<WeaponTemplate>& WeaponTemplates();
// What a player character's inventory holds: one item per weapon.
std::vector<engine::character::Item> WeaponItems();
void RegisterWeaponTemplates();
// Developer runs: the profile owns every weapon, each with the ammunition the store sells it with.
void OwnEveryWeapon();

}  // namespace ZQ::Scenes
