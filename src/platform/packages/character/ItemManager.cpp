/*
 * Keeps one item equipped by running a single coroutine that drops the old object, waits out the
 * delay and puts the new object in hand. The shooter and melee managers on the same object are
 * told of each change, so their weapon references follow what is held. A new equip or an unequip
 * stops the routine under way, and inEquip_ covers the time from its start to its end.
 */
#include "platform/packages/character/ItemManager.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/packages/character/EquipmentBase.h"
#include "platform/packages/character/ICharacterController.h"
#include "platform/packages/character/MeleeManager.h"
#include "platform/packages/character/MeleeWeapon.h"
#include "platform/packages/character/ShooterManager.h"
#include "platform/packages/character/ShooterWeapon.h"

namespace engine::character {

// The reference is held as a Component because the interface is not one, so it is cast back on
// each call; it gives null until Start has found a controller.
ICharacterController* ItemManager::characterController() const {
    return dynamic_cast<ICharacterController*>(characterController_.get());
}

void ItemManager::Start() {
    for (const auto& c : gameObject()->components()) {
        if (dynamic_cast<ICharacterController*>(c.get())) {
            characterController_ = c.get();
            break;
        }
    }
}

Item* ItemManager::GetItem(int itemId) {
    for (Item& item : items)
        if (item.id == itemId) return &item;
    return nullptr;
}

character::WeaponType ItemManager::GetWeaponType(int itemId) {
    Item* item = GetItem(itemId);
    if (!item) return character::WeaponType::Melee;
    // The type is read from the template, not from an equipped object, so it can be asked before
    // the item is ever equipped.
    GameObject* source = Resources::Load<GameObject>(item->originalObject);
    EquipmentBase* equipment = source ? source->GetComponent<EquipmentBase>() : nullptr;
    if (equipment) return equipment->WeaponType;
    if (std::find(loggedWithoutEquipment_.begin(), loggedWithoutEquipment_.end(), itemId) == loggedWithoutEquipment_.end()) {
        loggedWithoutEquipment_.push_back(itemId);
        Debug::LogWarning("[ItemManager]::GetWeaponType(): item " + std::to_string(itemId) + " ('" +
                              item->originalObject + "') has no equipment; Melee used.",
                          this);
    }
    return character::WeaponType::Melee;
}

void ItemManager::EquipItemByID(int itemId) {
    if (!GetItem(itemId)) return;
    CurrentItemId = itemId;
    // Stopping the routine first means a second equip call during the delay cancels the first, and
    // only the later item reaches the hand.
    StopCoroutine(routine_);
    routine_ = StartCoroutine(EquipRoutine(itemId));
}

void ItemManager::UnequipItemByID(int itemId) {
    Item* item = GetItem(itemId);
    if (!item) return;
    CurrentItemId = -1;
    StopCoroutine(routine_);
    // The stopped routine can no longer clear this flag itself.
    inEquip_ = false;
    DropEquipped();
    onUnequipItem.Invoke(item);
}

// Detaches the held object in order: its equipment is told first, then the manager that refers to
// it lets go, and only then is it destroyed. With nothing held it does nothing.
void ItemManager::DropEquipped() {
    GameObject* old = equipped_.get();
    if (!old) return;
    if (auto* equipment = old->GetComponent<EquipmentBase>()) equipment->OnUnEquip(equipment->item);
    if (auto* shooter = GetComponent<ShooterManager>(); shooter && shooter->rWeapon.get() == old->GetComponent<ShooterWeapon>())
        shooter->SetRightWeapon(nullptr);
    if (auto* melee = GetComponent<MeleeManager>(); melee && melee->rightWeapon.get() == old->GetComponent<MeleeWeapon>())
        melee->SetRightWeapon(nullptr);
    Object::Destroy(old);
    equipped_ = nullptr;
}

Coroutine ItemManager::EquipRoutine(int itemId) {
    inEquip_ = true;
    DropEquipped();
    Animator* animator = GetComponentInChildren<Animator>();
    if (animator && !equipTrigger.empty()) animator->SetTrigger(equipTrigger);
    // During this wait the hand is empty, although CurrentItemId already names the new item.
    co_await WaitForSeconds{GetItem(itemId)->equipDelayTime};
    // The item is looked up again because the list may have changed during the wait; if it or its
    // template is gone, the routine ends with nothing equipped.
    Item* item = GetItem(itemId);
    GameObject* source = item ? Resources::Load<GameObject>(item->originalObject) : nullptr;
    if (!source) {
        inEquip_ = false;
        co_return;
    }
    animator = GetComponentInChildren<Animator>();
    Transform* hand = animator ? animator->GetBoneTransform(equipBone) : nullptr;
    // Without an animator or a hand bone the object hangs on the character's own transform.
    GameObject* weapon = Object::Instantiate(source, hand ? hand : transform());
    weapon->transform()->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
    equipped_ = weapon;
    if (auto* equipment = weapon->GetComponent<EquipmentBase>()) equipment->OnEquip(item);
    // The weapon's pose for this character.
    ICharacterController* owner = characterController();
    // A missing controller counts as the flag being off. A shooter weapon takes one of two poses
    // by the flag, while a melee weapon is moved only when it is off.
    const bool swapLeftIK = owner && owner->SwapLeftIKFlag();
    auto* shooterWeapon = weapon->GetComponent<ShooterWeapon>();
    if (shooterWeapon) {
        if (swapLeftIK) shooterWeapon->SwapLeftIK();
        else shooterWeapon->SwapWeaponPosition();
    }
    auto* meleeWeapon = weapon->GetComponent<MeleeWeapon>();
    if (meleeWeapon && !swapLeftIK) meleeWeapon->SwapWeaponPosition();
    if (auto* shooter = GetComponent<ShooterManager>(); shooter && shooterWeapon) shooter->SetRightWeapon(weapon);
    if (auto* melee = GetComponent<MeleeManager>(); melee && meleeWeapon) melee->SetRightWeapon(weapon);
    // Cleared before the event, so listeners see a finished equip with the managers already
    // holding the new weapon.
    inEquip_ = false;
    onEquipItem.Invoke(item);
}

}  // namespace engine::character
