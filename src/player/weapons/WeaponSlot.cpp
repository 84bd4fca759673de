/*
 * Keeps an index into the slot's list of weapon ids and equips the weapon it points at on the
 * local character. Stepping wraps the index around and selecting leaves it as it is. Each of these
 * ends in Equip, which does no range check of its own, so its callers rule out an empty list
 * first.
 */
#include "player/weapons/WeaponSlot.h"

#include "player/character/CharacterController.h"

void WeaponSlot::Init() {
    CurrentWeaponIndex = 0;
    const bool shown = !WeaponIds.empty() || CanBeNone;
    if (IconImage) IconImage->gameObject()->SetActive(shown);
    if (SelectButton) SelectButton->gameObject()->SetActive(shown);
    if (SelectionIndicator) SelectionIndicator->SetActive(false);
}

void WeaponSlot::NextWeapon() {
    if (WeaponIds.empty()) return;
    // With three weapons, index 2 steps to 0; with one, the same weapon is equipped again.
    CurrentWeaponIndex = CurrentWeaponIndex + 1 >= static_cast<int>(WeaponIds.size()) ? 0 : CurrentWeaponIndex + 1;
    Equip();
}

void WeaponSlot::PreviousWeapon() {
    if (WeaponIds.empty()) return;
    CurrentWeaponIndex = CurrentWeaponIndex - 1 < 0 ? static_cast<int>(WeaponIds.size()) - 1 : CurrentWeaponIndex - 1;
    Equip();
}

void WeaponSlot::Select() {
    if (WeaponIds.empty() || CurrentWeaponIndex < 0 || CurrentWeaponIndex >= static_cast<int>(WeaponIds.size())) return;
    Equip();
}

void WeaponSlot::Equip() {
    auto* character = ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get();
    if (!character) return;
    // Pistols are carried at a walk.
    if (auto* controller = character->TPController.get()) controller->freeSpeed.walkByDefault = WeaponType == ::WeaponType::Pistol;
    character->EquipWeapon(WeaponIds[static_cast<size_t>(CurrentWeaponIndex)]);
}
