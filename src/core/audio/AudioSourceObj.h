#pragma once
// The component on every pooled audio source: what the source is for, and the delayed calls
// that give a finished effect's source back to the pool.
#include "core/audio/SoundProfile.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MonoBehaviour.h"

class AudioSourceObj : public engine::MonoBehaviour {
public:
    SoundTypes SourcePurpose = SoundTypes::SoundEffect;
    engine::Ref<engine::AudioSource> audioSource;
    // Kept for scene data; the pool tells busy from free by the object's active state.
    bool isPlaying = false;

    // Music and effects: released 2 s after the current clip would end.
    void SoundTrigger();
    // Released after 3 s.
    void SoundTriggerPreloaded();
    // Clears and unloads the clip, then frees the source.
    void UnloadAfterFinishing();
    // Frees the source; its clip stays loaded.
    void UnloadAfterFinishingPreloaded();

    void OnEnable() override;
};
