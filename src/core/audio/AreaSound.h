#pragma once
// A trigger zone whose sound replaces the scene ambience while the player stands in it.
#include "core/audio/SoundProfile.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MonoBehaviour.h"

class AreaSound : public engine::MonoBehaviour {
public:
    engine::Ref<SoundProfile> CurrentAreaSound;  // may be empty: the zone only pauses the ambience
    // The pool's two ambient sources, taken 3 s after the zone starts.
    engine::Ref<engine::AudioSource> audioSource1;
    engine::Ref<engine::AudioSource> audioSource2;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void TakeAmbientSources();
    static void Release(const engine::Ref<engine::AudioSource>& source);
};
