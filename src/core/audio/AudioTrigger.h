#pragma once
// Plays its effect when the player touches it, or when its button is clicked.
#include <vector>

#include "core/audio/SoundProfile.h"
#include "platform/core/MonoBehaviour.h"

class AudioTrigger : public engine::MonoBehaviour {
public:
    engine::Ref<::SoundProfile> SoundProfile;
    // Kept for scene data; the trigger loads nothing ahead.
    std::vector<engine::Ref<::SoundProfile>> SoundToBePreloaded;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
