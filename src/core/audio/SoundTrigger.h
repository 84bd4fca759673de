#pragma once
// A sound zone: it checks that its sound is an effect and plays nothing itself.
#include "core/audio/SoundProfile.h"
#include "platform/math/Vector3.h"
#include "platform/core/MonoBehaviour.h"

class SoundTrigger : public engine::MonoBehaviour {
public:
    // Size of the box the editor draws at the zone.
    engine::Vector3 SpotSize;
    engine::Ref<SoundProfile> TriggerSound;

    void OnTriggerEnter(engine::Collider* other) override;
};
