#pragma once
// A sound zone: it checks that its sound is an effect and plays nothing itself.
#include "core/audio/SoundProfile.h"
#include "platform/core/MonoBehaviour.h"

class SoundTrigger : public engine::MonoBehaviour {
public:
    engine::Ref<SoundProfile> TriggerSound;

    void OnTriggerEnter(engine::Collider* other) override;
};
