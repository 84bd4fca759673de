#pragma once
// The shell's view of the local player's character. The character itself comes with the player
// subsystem, which implements this and registers its local character here; the handle reads
// as null once that character is destroyed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ILocalCharacter {
public:
    virtual ~ILocalCharacter() = default;
    virtual bool SeatedInCar() const = 0;

    // The registered local character, or null.
    static ILocalCharacter* Local() { return dynamic_cast<ILocalCharacter*>(local_.get()); }
    static void SetLocal(engine::Component* character) { local_ = character; }

private:
    static inline engine::Ref<engine::Component> local_;
};
