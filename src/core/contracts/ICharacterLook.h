#pragma once
// What core's screens need of a character model's look: showing a stored look record on it.
// The look itself comes with the shops subsystem (`CharacterCustomization`, which implements
// this and sits on the model's root).
#include <memory>

#include "core/profile/CharacterCustomData.h"

class ICharacterLook {
public:
    virtual ~ICharacterLook() = default;
    // Shows the record; without one, the default look.
    virtual void ApplyCustomData(std::shared_ptr<CharacterCustomData> customData) = 0;
};
