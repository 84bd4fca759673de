/*
 * Logs an error when a collider enters and the assigned sound isn't an effect.
 */
#include "core/audio/SoundTrigger.h"

#include "platform/core/Debug.h"

void SoundTrigger::OnTriggerEnter(engine::Collider* /*other*/) {
    if (TriggerSound && TriggerSound->SoundType != SoundTypes::SoundEffect)
        engine::Debug::LogError("The reffrenced sound isn't a SFX", this);
}
