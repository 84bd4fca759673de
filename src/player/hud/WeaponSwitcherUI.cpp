/*
 * Opens and closes the weapon switcher and fills its slots with the player's weapons. Awake puts
 * the panel in its closed state; Start runs InitSwitcher, which wires the slots, waits a few
 * frames and then adds the weapons of the profile. The shared state is selectedSlot: the slot
 * buttons set it, the next and previous buttons act on it, and UpdateSwitcher redraws the panel
 * from it. SelectSlot also passes the choice on to MainUI, which shows or hides the shooter
 * buttons.
 */
#include "player/hud/WeaponSwitcherUI.h"

#include <string>

#include "core/localization/Translator.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tweenui/UiTweens.h"
#include "player/character/CharacterController.h"
#include "player/hud/MainUI.h"

namespace {
constexpr float kClosedScale = 0.5f;
constexpr float kBackdropOpacity = 0.8f;
// The backdrop fades more slowly than the panel: a FadeDuration of 0.4 s would give it 0.5 s.
constexpr float kBackdropSlower = 1.25f;
constexpr int kStartFrames = 5;  // the profile and the local character are in place by then

void SetActive(engine::GameObject* object, bool value) {
    if (object) object->SetActive(value);
}
void SetActive(engine::Component* part, bool value) {
    if (part) part->gameObject()->SetActive(value);
}
}  // namespace

void WeaponSwitcherUI::Awake() {
    RegisterInstance();
    SetActive(SwitcherRootRect.get(), false);
    SetActive(BackBackBttn.get(), false);
    // Scale 0.5 and alpha 0 are also what closing animates to, so the first opening looks like the
    // later ones.
    if (SwitcherRootRect) SwitcherRootRect->set_localScale(engine::Vector3::one() * kClosedScale);
    if (SwitcherRootCanvasGroup) SwitcherRootCanvasGroup->set_alpha(0.0f);
    // The listeners hold a Ref and test it, so a press after the switcher is gone does nothing.
    engine::Ref<WeaponSwitcherUI> self(this);
    if (SwitcherBttn)
        SwitcherBttn->onClick.AddListener([self] {
            // The toggle goes by the root's active flag, which stays set until the closing fade
            // ends; a press during that fade therefore counts as another close.
            if (self)
                self->ShowHideSwitcher(!(self->SwitcherRootRect && self->SwitcherRootRect->gameObject()->activeSelf()));
        });
    if (BackBackBttn)
        BackBackBttn->onClick.AddListener([self] {
            if (self) self->ShowHideSwitcher(false);
        });
}

// A coroutine, because filling the slots has to wait some frames for the profile and the
// character.
void WeaponSwitcherUI::Start() { StartCoroutine(InitSwitcher()); }

engine::Coroutine WeaponSwitcherUI::InitSwitcher() {
    engine::Ref<WeaponSwitcherUI> self(this);
    // The index is captured by value, so each button keeps its own slot number after the loop has
    // moved on.
    for (size_t i = 0; i < WeaponSlots.size(); ++i) {
        if (WeaponSlots[i].SelectButton)
            WeaponSlots[i].SelectButton->onClick.AddListener([self, i] {
                if (self) self->SelectSlot(static_cast<int>(i));
            });
        WeaponSlots[i].Init();
    }
    if (NextBttn)
        NextBttn->onClick.AddListener([self] {
            // Also covers a switcher without slots: selectedSlot 0 is then not below the size 0,
            // and the press is ignored.
            if (!self || self->selectedSlot >= static_cast<int>(self->WeaponSlots.size())) return;
            self->WeaponSlots[static_cast<size_t>(self->selectedSlot)].NextWeapon();
            // False leaves out Init() on the slots; only the display of the selected slot is
            // redrawn after the step.
            self->UpdateSwitcher(false);
        });
    if (PreviousBttn)
        PreviousBttn->onClick.AddListener([self] {
            if (!self || self->selectedSlot >= static_cast<int>(self->WeaponSlots.size())) return;
            self->WeaponSlots[static_cast<size_t>(self->selectedSlot)].PreviousWeapon();
            self->UpdateSwitcher(false);
        });
    for (int frame = 0; frame < kStartFrames; ++frame) co_await engine::WaitForEndOfFrame{};
    // Each weapon is added without a redraw, and the single UpdateSwitcher(true) after the loop
    // refreshes the slots for all of them.
    if (PlayerDataManager::Data)
        for (const WeaponData& weapon : PlayerDataManager::Data->Weapons) AddWeapon(weapon, false);
    UpdateSwitcher(true);
}

// An index outside the slots is ignored and the selection stays.
void WeaponSwitcherUI::SelectSlot(int index) {
    if (index < 0 || index >= static_cast<int>(WeaponSlots.size())) return;
    // The old indicator has to go off while selectedSlot still names the old slot: UpdateSwitcher
    // only turns an indicator on.
    if (selectedSlot < static_cast<int>(WeaponSlots.size()))
        SetActive(WeaponSlots[static_cast<size_t>(selectedSlot)].SelectionIndicator.get(), false);
    selectedSlot = index;
    UpdateSwitcher(true);
    WeaponSlot& slot = WeaponSlots[static_cast<size_t>(index)];
    slot.Select();
    // Each slot type other than Melee counts as a shooter here and gets the fire icon and the
    // shooter buttons.
    if (MainUI* ui = MainUI::Instance()) ui->EnableShooterBttns(slot.WeaponType != ::WeaponType::Melee);
}

// With updateSlots, Init() runs on each slot before the selected one is read, so the texts and the
// icon below come from refreshed slots.
void WeaponSwitcherUI::UpdateSwitcher(bool updateSlots) {
    if (updateSlots)
        for (WeaponSlot& slot : WeaponSlots) slot.Init();
    if (selectedSlot < 0 || selectedSlot >= static_cast<int>(WeaponSlots.size())) return;
    const WeaponSlot& slot = WeaponSlots[static_cast<size_t>(selectedSlot)];
    std::string title;
    // The title changes only when the translation is found; otherwise the text shown before stays.
    if (SlotTitleTxt && Translator::Get(slot.SlotLabel, title)) SlotTitleTxt->set_text(title);
    // The index counts from 0 and the display from 1: index 1 in a slot with three weapons reads
    // "2/3".
    if (SlotWeaponsCountTxt)
        SlotWeaponsCountTxt->set_text(std::to_string(slot.CurrentWeaponIndex + 1) + "/" +
                                      std::to_string(slot.WeaponIds.size()));
    SetActive(AmmoHolder.get(), slot.ShowAmmo);
    if (ActiveWeaponIcon && slot.IconImage) ActiveWeaponIcon->set_sprite(slot.IconImage->sprite());
    SetActive(slot.SelectionIndicator.get(), true);
    // Stepping makes sense from two weapons up, so the next and previous part is hidden for a slot
    // with one or none.
    SetActive(SubSwitcherHolder.get(), slot.WeaponIds.size() > 1);
}

// Returns the first slot of the type, so a second slot of the same type would get no weapons this
// way. The pointer leads into WeaponSlots: use it before that list changes.
WeaponSlot* WeaponSwitcherUI::SlotOf(::WeaponType type) {
    for (WeaponSlot& slot : WeaponSlots)
        if (slot.WeaponType == type) return &slot;
    engine::Debug::LogError("WeaponSwitcherUI: no slot for weapon type " + std::to_string(static_cast<int>(type)) + ".",
                            this);
    return nullptr;
}

void WeaponSwitcherUI::Append(WeaponSlot& slot, int itemId, bool updateSwitcher) {
    slot.WeaponIds.push_back(itemId);
    if (updateSwitcher) UpdateSwitcher(true);
}

// For a caller that knows the type. A weapon already in the slot is left alone, and then there is
// no redraw either, even with updateSwitcher set.
void WeaponSwitcherUI::AddWeapon(const WeaponData& weapon, ::WeaponType weaponType, bool updateSwitcher) {
    WeaponSlot* slot = SlotOf(weaponType);
    if (!slot) return;
    for (int id : slot->WeaponIds)
        if (id == weapon.WeaponItemId) return;
    Append(*slot, weapon.WeaponItemId, updateSwitcher);
}

// Asks the local character's inventory for the type, so it works only once that character exists;
// before that the weapon is skipped with a warning.
void WeaponSwitcherUI::AddWeapon(const WeaponData& weapon, bool updateSwitcher) {
    auto* character = ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get();
    auto* inventory = character ? character->itemManager.get() : nullptr;
    if (!inventory) {
        engine::Debug::LogWarning("WeaponSwitcherUI: weapon " + std::to_string(weapon.WeaponItemId) +
                                      " is not added: there is no local character.",
                                  this);
        return;
    }
    // The type stored on the weapon's own object, not the record's.
    const auto type = static_cast<::WeaponType>(inventory->GetWeaponType(weapon.WeaponItemId));
    // A type without a slot needs no message here, since SlotOf has already logged it.
    if (WeaponSlot* slot = SlotOf(type)) Append(*slot, weapon.WeaponItemId, updateSwitcher);
}

// Resets only the selection and its display: unlike SelectSlot, it neither calls Select() on the
// slot nor changes the shooter buttons in MainUI.
void WeaponSwitcherUI::RestSwitcher() {
    selectedSlot = 0;
    UpdateSwitcher(true);
}

// Covers the three targets that ShowHideSwitcher animates; a new animated part has to be added
// here as well, or its old tween would run against the new one.
void WeaponSwitcherUI::StopOwnTweens() {
    if (SwitcherRootRect) engine::TweenManager::Kill(SwitcherRootRect.get());
    if (SwitcherRootCanvasGroup) engine::TweenManager::Kill(SwitcherRootCanvasGroup.get());
    if (BackBackImg) engine::TweenManager::Kill(BackBackImg.get());
}

void WeaponSwitcherUI::ShowHideSwitcher(bool show) {
    // Only the panel's own animations stop: the black fade, the loading circle and the other
    // screens' tweens run on.
    StopOwnTweens();
    const float backdrop = FadeDuration * kBackdropSlower;
    if (show) {
        // The objects are activated before their tweens start, so the growth and the fade are
        // visible from the first frame.
        SetActive(BackBackBttn.get(), true);
        SetActive(SwitcherRootRect.get(), true);
        if (SwitcherRootRect)
            engine::TransformTweens::Scale(SwitcherRootRect.get(), engine::Vector3::one(), FadeDuration);
        if (SwitcherRootCanvasGroup) engine::UiTweens::Fade(SwitcherRootCanvasGroup.get(), 1.0f, FadeDuration);
        if (BackBackImg) engine::UiTweens::Fade(BackBackImg.get(), kBackdropOpacity, backdrop);
        return;
    }
    if (SwitcherRootRect)
        engine::TransformTweens::Scale(SwitcherRootRect.get(), engine::Vector3::one() * kClosedScale, FadeDuration);
    if (BackBackImg) engine::UiTweens::Fade(BackBackImg.get(), 0.0f, backdrop);
    engine::Ref<WeaponSwitcherUI> self(this);
    // Hiding waits for the end of the panel's fade, since switching the root off at once would cut
    // the animation. Without a canvas group there is no fade to wait for, and the panel closes
    // immediately.
    const auto closed = [self] {
        if (!self) return;
        SetActive(self->SwitcherRootRect.get(), false);
        SetActive(self->BackBackBttn.get(), false);
    };
    if (SwitcherRootCanvasGroup)
        engine::UiTweens::Fade(SwitcherRootCanvasGroup.get(), 0.0f, FadeDuration)->OnComplete(closed);
    else
        closed();
}
