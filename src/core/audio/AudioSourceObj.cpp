/*
 * Returns a pooled source by deactivating its object after a delay. One path waits out the clip
 * and unloads it; the other waits a fixed time and leaves the clip loaded.
 */
#include "core/audio/AudioSourceObj.h"

#include "platform/core/GameObject.h"

namespace {
constexpr float kReleaseAfterClip = 2.0f;
constexpr float kReleasePreloaded = 3.0f;
}  // namespace

void AudioSourceObj::OnEnable() { audioSource = GetComponent<engine::AudioSource>(); }

void AudioSourceObj::SoundTrigger() {
    if (SourcePurpose != SoundTypes::Music && SourcePurpose != SoundTypes::SoundEffect) return;
    engine::AudioClip* clip = audioSource ? audioSource->clip() : nullptr;
    // A 4 s clip is released after 6 s; without a source or clip the wait is 2 s.
    Invoke(&AudioSourceObj::UnloadAfterFinishing, (clip ? clip->length() : 0.0f) + kReleaseAfterClip);
}

void AudioSourceObj::SoundTriggerPreloaded() { Invoke(&AudioSourceObj::UnloadAfterFinishingPreloaded, kReleasePreloaded); }

void AudioSourceObj::UnloadAfterFinishing() {
    if (audioSource) {
        engine::AudioClip* clip = audioSource->clip();
        // Detached first, so the source doesn't still hold the clip when it is unloaded.
        audioSource->set_clip(nullptr);
        if (clip) engine::Resources::UnloadAsset(clip);
    }
    gameObject()->SetActive(false);
}

void AudioSourceObj::UnloadAfterFinishingPreloaded() { gameObject()->SetActive(false); }
