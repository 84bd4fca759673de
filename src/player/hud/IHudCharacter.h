#pragma once
// What the gameplay HUD needs of the local player's character: its weapon, its health and its
// shooter camera. The character (registered as ILocalCharacter) implements it.
#include <string>

class IHudCharacter {
public:
    virtual ~IHudCharacter() = default;
    virtual int EquippedWeaponId() const = 0;
    // -1 puts the weapon away.
    virtual void EquipWeapon(int weaponId) = 0;
    virtual float CurrentHealth() const = 0;
    virtual int MaxHealth() const = 0;
    // The shooter input's own camera state: used while enable is set.
    virtual void ChangeCameraState(bool enable, const std::string& cameraState) = 0;

    // The local character when it has this side, or null.
    static IHudCharacter* Local();
};
