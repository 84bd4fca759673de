#include "player/weapons/vShooterWeapon.h"

#include "core/profile/PlayerDataManager.h"

void vShooterWeapon::Awake() {
    const bool storyDone = PlayerDataManager::Data && PlayerDataManager::Data->Progress.FinishedFirstCinematics;
    if (!storyDone) {
        // The first story hands out a generous reserve and keeps nothing.
        TotalAmmo = clipSize * 5;
        return;
    }
    // The saved value counts a full clip in the hand; the clip itself lives in the item.
    const int saved = PlayerDataManager::GetWeaponAmmo(WeaponId);
    TotalAmmo = saved >= clipSize ? saved - clipSize : saved;
    onReload.AddListener([this] { SaveAmmo(); });
}

void vShooterWeapon::SaveAmmo() { PlayerDataManager::UpdateWeaponAmmo(WeaponId, Ammo + TotalAmmo); }
