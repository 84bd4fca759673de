/*
 * Fires and reloads the right-hand weapon, keeps the pause between shots and shows the ammunition
 * of the local player. SetRightWeapon attaches a weapon and listens for its destruction; Shoot
 * then fires, reloads or plays the empty effect by what the clip and the reserve hold. The
 * ammunition display is written only for a local character, and each change made here to the
 * weapon or its ammunition refreshes it.
 */
#include "platform/packages/character/ShooterManager.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/packages/character/AmmoDisplay.h"
#include "platform/packages/character/ICharacterController.h"
#include "platform/packages/character/ThirdPersonCamera.h"

namespace engine::character {

ICharacterController* ShooterManager::playerController() const {
    return dynamic_cast<ICharacterController*>(playerController_.get());
}

// A character without a controller counts as local. Start has to run first, since until then no
// controller is known.
bool ShooterManager::IsLocal() const {
    ICharacterController* owner = playerController();
    return !owner || owner->IsLocalPlayerCharacter();
}

void ShooterManager::Start() {
    for (const auto& c : gameObject()->components()) {
        if (dynamic_cast<ICharacterController*>(c.get())) {
            playerController_ = c.get();
            break;
        }
    }
    if (!IsLocal()) {
        // Nothing here turns these back on, so a remote character neither shakes the camera nor
        // writes to the display from now on.
        applyRecoilToCamera = false;
        useAmmoDisplay = false;
        return;
    }
    if (useAmmoDisplay) {
        if (!ammoDisplay.get()) ammoDisplay = Object::FindObjectOfType<AmmoDisplay>();
        if (AmmoDisplay* display = ammoDisplay.get()) display->UpdateDisplay("", 0);
    }
}

void ShooterManager::SetRightWeapon(GameObject* weapon) {
    ShooterWeapon* w = weapon ? weapon->GetComponent<ShooterWeapon>() : nullptr;
    // The old weapon is let go first, otherwise its later destruction would blank the display
    // while the new weapon is in use.
    if (ShooterWeapon* old = rWeapon.get(); old && old != w) old->onDestroy.RemoveListener(Bind(this, &ShooterManager::OnWeaponDestroyed));
    rWeapon = w;
    if (w) {
        w->root = transform();
        w->onDestroy.AddListener(Bind(this, &ShooterManager::OnWeaponDestroyed));
    }
    UpdateAmmoDisplay();
}

void ShooterManager::OnWeaponDestroyed(GameObject* weapon) {
    (void)weapon;
    if (useAmmoDisplay && IsLocal())
        if (AmmoDisplay* display = ammoDisplay.get()) display->UpdateDisplay("", 0);
}

void ShooterManager::UpdateAmmoDisplay() {
    if (!useAmmoDisplay || !IsLocal()) return;
    AmmoDisplay* display = ammoDisplay.get();
    if (!display) return;
    ShooterWeapon* w = rWeapon.get();
    if (!w) {
        display->UpdateDisplay("", 0);
        return;
    }
    display->UpdateDisplay(std::to_string(w->ammoCount()) + " / " + std::to_string(w->TotalAmmo), 0);
}

// Calls made while the timer runs are dropped, not queued. An empty clip starts a reload if there
// is any reserve, and that call fires no shot.
void ShooterManager::Shoot(Vector3 aimPosition) {
    ShooterWeapon* w = rWeapon.get();
    if (!w || shotTimer > 0.0f) return;
    if (w->ammoCount() >= 1) {
        w->ShootEffect(aimPosition, transform());
        if (applyRecoilToCamera)
            if (ThirdPersonCamera* camera = ThirdPersonCamera::instance())
                camera->ApplyRecoil(Random::Range(w->recoilLeft, w->recoilRight), Random::Range(0.0f, w->recoilUp));
        UpdateAmmoDisplay();
    } else if (w->TotalAmmo >= 1) {
        ReloadWeapon(false);
    } else {
        w->EmptyClipEffect();
    }
    // Reloads and empty clicks start the pause as well, so holding the trigger does not repeat
    // them on each call.
    shotTimer = w->shootFrequency;
}

// With a clip of 30, 12 loaded and 10 in reserve, 18 are needed but only 10 are added, leaving the
// reserve at 0. With ignoreAmmo all 18 are added and the reserve stays at 10. That mode also skips
// the full-clip check, so the animation and effect play even when nothing is needed.
void ShooterManager::ReloadWeapon(bool ignoreAmmo) {
    ShooterWeapon* w = rWeapon.get();
    if (!w) return;
    if (!ignoreAmmo && (w->ammoCount() >= w->clipSize || w->TotalAmmo < 1)) return;
    int needed = w->clipSize - w->ammoCount();
    if (!ignoreAmmo && needed > w->TotalAmmo) needed = w->TotalAmmo;
    w->AddAmmo(needed);
    if (!ignoreAmmo) w->TotalAmmo -= needed;
    if (Animator* animator = GetComponentInChildren<Animator>()) {
        // The ID is set before the trigger so that the animator has it when the reload transition
        // is chosen.
        animator->SetInteger("ReloadID", w->reloadID);
        animator->SetTrigger("Reload");
    }
    w->ReloadEffect();
    UpdateAmmoDisplay();
}

void ShooterManager::LateUpdate() {
    // The timer may end slightly below zero, which Shoot treats the same as zero.
    if (shotTimer > 0.0f) shotTimer -= Time::deltaTime;
}

}  // namespace engine::character
