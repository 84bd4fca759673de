#pragma once
// The base of every equippable object (weapons): its weapon category and the item it was
// equipped from.
#include "platform/core/MonoBehaviour.h"
#include "platform/packages/character/Item.h"
#include "platform/packages/character/WeaponType.h"

namespace engine::character {

class EquipmentBase : public MonoBehaviour {
public:
    character::WeaponType WeaponType = character::WeaponType::Melee;
    // Set while equipped; points into the inventory's items, which never move.
    Item* item = nullptr;

    virtual void OnEquip(Item* equippedItem) { item = equippedItem; }
    virtual void OnUnEquip(Item* unequippedItem) {
        (void)unequippedItem;
        item = nullptr;
    }
};

}  // namespace engine::character
