#pragma once
// What the package asks of the game's character on the same object: the damage entry, whether
// it is the local player, and the weapon-pose flag. The game's character implements it.
namespace engine::character {

struct Damage;

class ICharacterController {
public:
    virtual ~ICharacterController() = default;
    virtual void TakeDamage(const Damage& damage) = 0;
    virtual bool IsLocalPlayerCharacter() const = 0;
    virtual bool SwapLeftIKFlag() const = 0;
};

}  // namespace engine::character
