#pragma once
// The game's firearm: the package's shooter weapon with a save key. When its object is created on
// a character it takes its reserve from the profile (outside the first story) and writes clip
// plus reserve back at every reload.
#include <string>

#include "platform/packages/character/ShooterWeapon.h"

class vShooterWeapon : public engine::character::ShooterWeapon {
public:
    // The key of the weapon's saved ammunition (the WeaponId of its WeaponData).
    std::string WeaponId;

    void Awake() override;

private:
    void SaveAmmo();
};
