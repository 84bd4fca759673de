#pragma once
// What the explosion of the car the local player sits in does to the player's character; the
// local character (the one registered as ILocalCharacter) implements it.
class ILocalCarDriver {
public:
    virtual ~ILocalCarDriver() = default;
    virtual void SetCurrentHealth(float health) = 0;
    // Raises the character's on-dead event with its scene object (the respawn service listens).
    virtual void RaiseOnDead() = 0;
};
