#pragma once
// The weapon switcher of the gameplay screen: one slot per weapon type, each listing the owned
// weapons of its type; picking a slot, or stepping through its weapons, equips the weapon on
// the local character. It fills itself from the profile's weapons a few frames after it starts
// and takes new weapons from the shop and from pickups. Its panel opens and closes with short
// scale and fade animations that touch only its own parts.
#include <vector>

#include "core/common/Instancer.h"
#include "core/profile/PlayerData.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/weapons/WeaponSlot.h"

class WeaponSwitcherUI : public ZQ::Common::Instancer<WeaponSwitcherUI> {
public:
    std::vector<WeaponSlot> WeaponSlots;  // one per weapon type; 0 is shown after a reset
    engine::Ref<engine::GameObject> SubSwitcherHolder;
    engine::Ref<engine::Text> SlotTitleTxt;
    engine::Ref<engine::Text> SlotWeaponsCountTxt;
    engine::Ref<engine::Button> NextBttn, PreviousBttn;
    engine::Ref<engine::Image> ActiveWeaponIcon;
    engine::Ref<engine::GameObject> AmmoHolder;
    engine::Ref<engine::Text> AmmoAmountTxt;
    engine::Ref<engine::RectTransform> SwitcherRootRect;
    engine::Ref<engine::CanvasGroup> SwitcherRootCanvasGroup;
    engine::Ref<engine::Button> SwitcherBttn;
    engine::Ref<engine::Button> BackBackBttn;
    engine::Ref<engine::Image> BackBackImg;
    float FadeDuration = 0.1f;
    int selectedSlot = 0;

    // From the shop and pickups: a weapon already in its slot changes nothing.
    void AddWeapon(const WeaponData& weapon, ::WeaponType weaponType, bool updateSwitcher);
    // From the profile: the slot of the type the local character's inventory gives the item.
    void AddWeapon(const WeaponData& weapon, bool updateSwitcher);
    void RestSwitcher();
    void UpdateSwitcher(bool updateSlots);
    void ShowHideSwitcher(bool show);
    engine::Coroutine InitSwitcher();

    void Awake() override;
    void Start() override;

private:
    void SelectSlot(int index);
    WeaponSlot* SlotOf(::WeaponType type);
    void Append(WeaponSlot& slot, int itemId, bool updateSwitcher);
    void StopOwnTweens();
};
