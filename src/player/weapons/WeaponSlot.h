#pragma once
// One slot of the weapon switcher: a weapon category, the inventory item ids of the owned weapons
// of that category in the order they were added, and which of them the slot equips on the local
// player's character.
#include <string>
#include <vector>

#include "core/profile/WeaponType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class SoundProfile;

struct WeaponSlot {
    ::WeaponType WeaponType = ::WeaponType::Melee;
    std::string SlotLabel;  // translation key of the slot's title
    bool ShowAmmo = false;
    bool CanBeNone = false;
    engine::Ref<engine::Button> SelectButton;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::GameObject> SelectionIndicator;
    engine::Ref<SoundProfile> weaponSelectionSfx;
    std::vector<int> WeaponIds;
    int CurrentWeaponIndex = 0;

    // Back to the first weapon; icon and button shown when the slot holds a weapon or may be empty.
    void Init();
    // The next or previous weapon, wrapping around, equipped.
    void NextWeapon();
    void PreviousWeapon();
    // Equips the current weapon; nothing when the slot is empty or the index is out of range.
    void Select();

private:
    void Equip();
};
