/*
 * Resolves a sound profile to a clip and plays it on a pooled source chosen by the profile's type.
 * The static triggers only raise events; AudioHandler answers them by calling PlaySound, which
 * loads the clip, takes a source and, for music and ambience, leaves the rest to the FadeSwap
 * coroutine. Preloaded clips live in a list of their own, filled by LoadClipWithoutPlaying and
 * emptied by RemoveLoadedClips. Instance is set in Awake so that other components can use it from
 * their Start.
 */
#include "core/audio/AudioManager.h"

#include <algorithm>

#include "core/audio/AudioObjectPooler.h"
#include "core/audio/AudioSourceObj.h"
#include "core/settings/GameSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

void AudioManager::Awake() { Instance = this; }

void AudioManager::Start() {
    // The player's stored volumes, not full volume: every scene starts as the player left it.
    if (!MainAudioMixer) return;
    MainAudioMixer->SetFloat("Master", Ferro::GameSettings::MainVolume());
    MainAudioMixer->SetFloat("SFX", Ferro::GameSettings::SfxVolume());
    MainAudioMixer->SetFloat("Music", Ferro::GameSettings::MusicVolume());
    MainAudioMixer->SetFloat("Ambient", Ferro::GameSettings::AmbientVolume());
}

// With no listener the request is dropped, not queued; the other two triggers behave alike.
void AudioManager::SFXTrigger(SoundProfile* soundProfile) {
    if (OnSFXTrigger) OnSFXTrigger(soundProfile);
}

void AudioManager::MusicTrigger(SoundProfile* soundProfile) {
    if (OnMusicTrigger) OnMusicTrigger(soundProfile);
}

void AudioManager::AmbiantTrigger(SoundProfile* soundProfile) {
    if (OnAmbiantTrigger) OnAmbiantTrigger(soundProfile);
}

engine::AudioClip* AudioManager::MusicClip(const std::string& name) const {
    for (const auto& clip : AudioClips)
        if (clip && clip->name() == name) return clip.get();
    return nullptr;
}

// Compares pointers, not names, so a different clip that happens to share a name does not count as
// part of the list.
bool AudioManager::IsMusicListClip(const engine::AudioClip* clip) const {
    return std::any_of(AudioClips.begin(), AudioClips.end(), [clip](const auto& entry) { return entry.get() == clip; });
}

// Effects and ambience are loaded by path, so a profile named "Door" of the effect type becomes
// "SFX/Door". Music must already be in AudioClips. The result is null when nothing is found.
engine::AudioClip* AudioManager::LoadClip(const SoundProfile* soundProfile) const {
    switch (soundProfile->SoundType) {
        case SoundTypes::SoundEffect: return engine::Resources::Load<engine::AudioClip>("SFX/" + soundProfile->Name);
        case SoundTypes::AmbientSound:
            return engine::Resources::Load<engine::AudioClip>("SoundTrack/" + soundProfile->Name);
        case SoundTypes::Music: return MusicClip(soundProfile->Name);
    }
    return nullptr;
}

void AudioManager::PlaySound(SoundProfile* soundProfile, float transitionTime) {
    if (!soundProfile) return;
    engine::AudioClip* clip = LoadClip(soundProfile);
    if (!clip) {
        // Taking a source for nothing would keep it busy for good.
        engine::Debug::LogWarning("[AudioManager]::PlaySound(): No clip named " + soundProfile->Name, this);
        return;
    }
    AudioObjectPooler& pool = *AudioObjectPooler::Instance;
    switch (soundProfile->SoundType) {
        case SoundTypes::SoundEffect: {
            engine::AudioSource* source = pool.GetSFXSource();
            if (!source) return;
            // Activating the object marks the source as taken, because the pool offers only
            // inactive ones for effects.
            source->gameObject()->SetActive(true);
            source->set_outputAudioMixerGroup(soundProfile->AudioMixerGroup);
            source->set_clip(clip);
            source->Play();
            source->GetComponent<AudioSourceObj>()->SoundTrigger();
            break;
        }
        case SoundTypes::AmbientSound: {
            engine::AudioSource* source = pool.GetAmbiantSource();
            // When both ambient sources are active the request is dropped without a log line.
            if (!source) return;
            source->set_outputAudioMixerGroup(soundProfile->AudioMixerGroup);
            // Activated before the fade begins, so a second request in the same frame gets the
            // other ambient source.
            source->gameObject()->SetActive(true);
            StartCoroutine(FadeSwap(source, clip, transitionTime));
            break;
        }
        case SoundTypes::Music: {
            // Kept in a member because StopSound works on this source directly instead of
            // searching the pool.
            musicSource = pool.GetAnyMusicSource();
            if (!musicSource) return;
            musicSource->gameObject()->SetActive(true);
            musicSource->set_outputAudioMixerGroup(soundProfile->AudioMixerGroup);
            StartCoroutine(FadeSwap(musicSource, clip, transitionTime));
            break;
        }
    }
}

// Fades the old clip out, swaps, and fades the new one in, so a full change takes twice
// transitionTime. With a time of 1 s, a quarter second into each half gives volume 0.75 going down
// and 0.25 coming up. A time of 0 skips both loops, which also avoids the division: the clip
// changes at once and the volume is left alone.
engine::Coroutine AudioManager::FadeSwap(engine::Ref<engine::AudioSource> source, engine::Ref<engine::AudioClip> clip,
                                         float transitionTime) {
    for (float t = 0.0f; t < transitionTime; t += engine::Time::deltaTime) {
        // The source can be destroyed while the coroutine waits for a frame, so it is tested again
        // after each wait.
        if (!source) co_return;
        source->set_volume(1.0f - t / transitionTime);
        co_await engine::NextFrame{};
    }
    if (!source) co_return;
    source->Stop();
    source->set_clip(clip);
    source->Play();
    // The loop ends once t reaches transitionTime, so the volumes set here stay below 1.
    for (float t = 0.0f; t < transitionTime; t += engine::Time::deltaTime) {
        if (!source) co_return;
        source->set_volume(t / transitionTime);
        co_await engine::NextFrame{};
    }
}

void AudioManager::PlayPreloadedSound(SoundProfile* soundProfile, float /*transitionTime*/) {
    if (!soundProfile) return;
    switch (soundProfile->SoundType) {
        case SoundTypes::SoundEffect: {
            // Stays null when no preloaded clip has the name; the source then loses its previous
            // clip, so an old effect is not repeated by mistake.
            engine::AudioClip* clip = nullptr;
            for (const auto& loaded : preloadedClips)
                if (loaded && loaded->name() == soundProfile->Name) {
                    clip = loaded.get();
                    break;
                }
            UiSfxSource->set_clip(clip);
            UiSfxSource->Play();
            break;
        }
        case SoundTypes::AmbientSound: {
            engine::AudioSource* source = AudioObjectPooler::Instance->GetSFXSource();
            if (!source) return;
            source->gameObject()->SetActive(true);
            source->set_outputAudioMixerGroup(soundProfile->AudioMixerGroup);
            source->set_clip(MusicClip(soundProfile->Name));
            source->Play();
            source->GetComponent<AudioSourceObj>()->SoundTriggerPreloaded();
            break;
        }
        case SoundTypes::Music: break;
    }
}

void AudioManager::StopSound(SoundProfile* soundProfile) {
    if (!soundProfile) return;
    // Music stops whatever the music source holds, whichever music profile is passed; the other
    // types are searched for by clip name.
    if (soundProfile->SoundType == SoundTypes::Music) {
        if (!musicSource) return;
        musicSource->Stop();
        engine::AudioClip* clip = musicSource->clip();
        // Detached before the unload below, so the source does not keep referring to an unloaded
        // clip.
        musicSource->set_clip(nullptr);
        // The music list's clips stay loaded: the radio and later scenes play them again.
        if (clip && !IsMusicListClip(clip)) UnloadClip(clip);
        musicSource->gameObject()->SetActive(false);
        return;
    }
    engine::AudioSource* source = AudioObjectPooler::Instance->GetAudioSourceWithSoundProfile(soundProfile);
    if (!source) {
        engine::Debug::Log("No Audio Source to be stoped");
        return;
    }
    // The source stays active and keeps its clip, so it is not yet free for the pool; the caller
    // deactivates it, as AudioHandler::PuaseAmbiant does.
    source->Stop();
}

void AudioManager::PlayAlreadyExistSource(SoundProfile* soundProfile) {
    if (!soundProfile) return;
    if (engine::AudioSource* source = AudioObjectPooler::Instance->GetAudioSourceWithSoundProfile(soundProfile)) {
        source->Stop();
        source->Play();
    }
}

// Music profiles are passed over, since their clips come from AudioClips. A profile given twice is
// stored twice, and a clip that fails to load leaves an empty entry, which is why the readers of
// the list test each one.
void AudioManager::LoadClipWithoutPlaying(const std::vector<SoundProfile*>& audioToBeLoaded) {
    for (const SoundProfile* profile : audioToBeLoaded) {
        if (!profile) continue;
        if (profile->SoundType == SoundTypes::SoundEffect) {
            preloadedClips.emplace_back(engine::Resources::Load<engine::AudioClip>("SFX/" + profile->Name));
        } else if (profile->SoundType == SoundTypes::AmbientSound) {
            preloadedClips.emplace_back(engine::Resources::Load<engine::AudioClip>("SoundTrack/" + profile->Name));
        }
    }
}

void AudioManager::RemoveLoadedClips() {
    for (const auto& clip : preloadedClips)
        if (clip) UnloadClip(clip.get());
    // Dropping the entries keeps PlayPreloadedSound from finding an unloaded clip and makes a
    // second call harmless.
    preloadedClips.clear();
}

void AudioManager::UnloadClip(engine::AudioClip* clip) { engine::Resources::UnloadAsset(clip); }

void AudioManager::PlayMusic(engine::AudioClip* /*musicClip*/) {}

namespace {
// Initialising this constant registers the callback during static initialisation. The triggers are
// static, so without the callback their subscribers would survive a reset.
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    AudioManager::OnSFXTrigger = nullptr;
    AudioManager::OnMusicTrigger = nullptr;
    AudioManager::OnAmbiantTrigger = nullptr;
});
}  // namespace
