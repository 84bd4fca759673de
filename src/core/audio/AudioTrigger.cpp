/*
 * Sends the sound profile to AudioManager from two places: a click on a button of the same object,
 * and the player's collider entering.
 */
#include "core/audio/AudioTrigger.h"

#include "core/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

void AudioTrigger::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The button may keep the listener after this component is destroyed, so the Ref is tested
        // on each click.
        engine::Ref<AudioTrigger> self(this);
        button->onClick.AddListener([self] {
            if (self) AudioManager::SFXTrigger(self->SoundProfile);
        });
    }
}

void AudioTrigger::OnTriggerEnter(engine::Collider* other) {
    // The character's head-tracking sensor is tagged like the player but is no touch.
    if (other->CompareTag("Player") && other->gameObject()->name().find("HeadTrackSensor") == std::string::npos)
        AudioManager::SFXTrigger(SoundProfile);
}
