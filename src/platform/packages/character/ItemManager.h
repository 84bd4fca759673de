#pragma once
// The inventory: items by id, and one equipped item at a time. Equipping runs an equip routine:
// the equip trigger starts the animation whose "IsEquipping" tag covers the item's equip delay,
// then the item's object template is instantiated on the hand bone, given its pose for the
// character and handed to the shooter or melee manager.
#include <deque>
#include <string>
#include <vector>

#include "platform/anim/HumanBodyBones.h"
#include "platform/core/Action.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/packages/character/Item.h"
#include "platform/packages/character/WeaponType.h"

namespace engine::character {

class ICharacterController;
class EquipmentBase;

class ItemManager : public MonoBehaviour {
public:
    std::deque<Item> items;  // a deque: equipped objects point at their item
    int CurrentItemId = -1;
    HumanBodyBones equipBone = HumanBodyBones::RightHand;
    std::string equipTrigger = "EquipItem";  // animator trigger; empty for none
    Event<Item*> onEquipItem;
    Event<Item*> onUnequipItem;

    ICharacterController* characterController() const;
    Item* GetItem(int itemId);
    Item* currentItem() { return GetItem(CurrentItemId); }
    GameObject* equippedObject() const { return equipped_.get(); }
    bool inEquip() const { return inEquip_; }

    // Unknown ids change nothing.
    void EquipItemByID(int itemId);
    void UnequipItemByID(int itemId);
    // The weapon type on the item's object template; Melee when the item is unknown, and Melee
    // when its object carries no equipment (logged once per item).
    character::WeaponType GetWeaponType(int itemId);

    void Start() override;

private:
    Coroutine EquipRoutine(int itemId);
    void DropEquipped();

    Ref<Component> characterController_;
    std::vector<int> loggedWithoutEquipment_;
    Ref<GameObject> equipped_;
    RoutineHandle routine_;
    bool inEquip_ = false;
};

}  // namespace engine::character
