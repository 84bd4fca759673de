#pragma once
// The shooter manager: the equipped firearm, the aim settings the shooter input reads (always
// aim, aim-target and block-aim layers, check-aim radius and distance, hand smoothing and angle,
// left-hand offsets), the shot timer and fire rate, reload from the reserve, camera recoil and the
// ammunition display. Only the local player's manager moves the camera and shows the display.
#include "platform/core/MonoBehaviour.h"
#include "platform/packages/character/ShooterWeapon.h"

namespace engine::character {

class AmmoDisplay;
class ICharacterController;

class ShooterManager : public MonoBehaviour {
public:
    Ref<ShooterWeapon> rWeapon;
    bool alwaysAiming = false;
    bool raycastAimTarget = true;  // aim rays find the point under the crosshair
    int damageLayer = ~0;     // what aim rays and shots hit
    int blockAimLayer = 1;    // what in front of the arm blocks aiming
    float checkAimRadius = 0.1f;
    float minDistanceToAim = 1.0f;
    float smoothHandRotation = 30.0f;
    float maxHandAngle = 60.0f;
    bool useLeftIK = true;
    Vector3 ikPositionOffset;
    Vector3 ikRotationOffset;  // euler degrees
    bool applyRecoilToCamera = true;
    bool useAmmoDisplay = true;
    Ref<AmmoDisplay> ammoDisplay;
    float shotTimer = 0.0f;

    ICharacterController* playerController() const;
    bool isShooting() const { return shotTimer > 0.0f; }
    float GetMoveSetID() const { return rWeapon.get() ? rWeapon->moveSetID : 0.0f; }
    float GetUpperBodyID() const { return rWeapon.get() ? rWeapon->upperBodyID : 0.0f; }
    int GetAttackID() const { return rWeapon.get() ? static_cast<int>(rWeapon->attackID) : 0; }
    int GetReloadID() const { return rWeapon.get() ? rWeapon->reloadID : 0; }
    int GetEquipID() const { return rWeapon.get() ? rWeapon->equipID : 0; }

    // A shot at the aim point, when the shot timer allows: fires with ammunition in the clip,
    // else reloads from the reserve, else plays the empty clip. Restarts the timer.
    void Shoot(Vector3 aimPosition);
    // Fills the clip from the reserve (or from nothing with ignoreAmmo).
    void ReloadWeapon(bool ignoreAmmo = false);
    void SetRightWeapon(GameObject* weapon);
    void UpdateAmmoDisplay();

    void Start() override;
    void LateUpdate() override;

private:
    bool IsLocal() const;
    void OnWeaponDestroyed(GameObject* weapon);
    Ref<Component> playerController_;
};

}  // namespace engine::character
