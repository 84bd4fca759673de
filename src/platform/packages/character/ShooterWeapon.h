#pragma once
// The base of every firearm: clip and reserve, the projectile template and muzzle, dispersion,
// damage with fall-off by distance handed to each projectile, sounds, aim and scope settings.
// Games derive from it to keep their own ammunition records.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Action.h"
#include "platform/math/Vector2.h"
#include "platform/packages/character/EquipmentBase.h"
#include "platform/render/Camera.h"

namespace engine::character {

class ShooterWeapon : public EquipmentBase {
public:
    bool automaticWeapon = false;
    float shootFrequency = 0.1f;  // seconds between shots
    int clipSize = 12;
    int Ammo = 12;       // the clip, while the weapon has no inventory item
    int TotalAmmo = 0;   // reserve outside the clip
    float moveSetID = 0.0f;
    float upperBodyID = 0.0f;
    float attackID = 0.0f;
    int reloadID = 0;
    int equipID = 0;
    bool alignRightHandToAim = true;
    bool alignRightUpperArmToAim = true;
    bool raycastAimTarget = true;
    bool useIkOnIdle = true;
    bool useIkOnFree = true;
    bool useIkOnStrafe = true;
    bool useIkAttacking = false;
    Vector2 headTrackOffset;
    Vector2 headTrackOffsetCrouch;
    Ref<Transform> handIKTarget;
    Ref<Transform> handIKTargetMale;
    Ref<Transform> WeaponRoot;
    Ref<Transform> FemaleRootLocator;
    std::string projectile;  // bullet object template path
    Ref<GameObject> projectileToHide;
    float projectileToHideDelay = 0.0f;
    Ref<Transform> muzzle;
    Ref<Transform> aimReference;
    int projectilesPerShot = 1;
    float dispersion = 2.0f;
    float velocity = 380.0f;
    bool damageByDistance = true;
    float DropOffStart = 8.0f;
    float DropOffEnd = 50.0f;
    int Damage = 15;
    float recoilRight = 1.0f;
    float recoilLeft = -1.0f;
    float recoilUp = 1.0f;
    Ref<AudioClip> fireClip;
    Ref<AudioClip> emptyClip;
    Ref<AudioClip> reloadClip;
    Ref<AudioSource> source;
    bool useUI = true;
    int scopeID = 0;
    float scopeZoom = 60.0f;
    Ref<Transform> scopeTarget;
    Ref<Camera> zoomScopeCamera;
    Ref<Transform> sender;
    Event<GameObject*> onDestroy;
    bool isAiming = false;
    bool usingScope = false;
    Event<> onShot;
    Event<> onReload;
    Event<> onEmptyClip;
    Event<> onEnableScope;
    Event<> onDisableScope;
    Event<> onChange;
    std::vector<std::string> ignoreTags;
    int hitLayer = ~0;
    Ref<Transform> root;

    // The clip: the item's "AmmoCount" while an item is set, else Ammo.
    int ammoCount() const;
    void AddAmmo(int value);
    bool HasAmmo() const { return ammoCount() > 0; }
    void SetScopeZoom(float value);
    void SetActiveAim(bool value) { isAiming = value; }
    void SetActiveScope(bool value);
    void SetScopeLookTarget(Vector3 point);
    void SwapLeftIK() { handIKTarget = handIKTargetMale; }
    void SwapWeaponPosition();

    void OnEquip(Item* equippedItem) override;
    void OnUnEquip(Item* unequippedItem) override;
    // Fires at muzzle + forward x 100 without using a shot.
    virtual void ShootEffect(Transform* shooter);
    virtual void ShootEffect(Vector3 aimPosition, Transform* shooter);
    virtual void ReloadEffect();
    virtual void EmptyClipEffect();
    virtual void StopSound();
    virtual Coroutine ActiveHiddenProjectile(float time);
    // aim x distance turned aside by up to variance. A point drawn parallel to the aim is drawn
    // again, kMaxDispersionDraws times at most; then a fixed side is taken.
    virtual Vector3 Dispersion(Vector3 aim, float distance, float variance);
    static constexpr int kMaxDispersionDraws = 16;
    virtual void HandleShotEffect(Vector3 aimPosition);
    virtual Coroutine ShootBullet(Ref<GameObject> bullet, Vector3 dir);

    void OnDestroy() override { onDestroy.Invoke(gameObject()); }

protected:
    // A random point in the unit sphere, the side a pellet is turned to.
    virtual Vector3 DispersionPoint() const;
};

}  // namespace engine::character
