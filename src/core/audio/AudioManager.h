#pragma once
// Plays named sounds on three channels (effects, music, ambience) through the scene's pool of
// audio sources, each routed to the mixer group its profile names. Sounds are asked for
// through the static triggers (answered by the scene's AudioHandler) or directly on Instance.
// When the scene starts, the stored volumes are applied to the mixer.
#include <utility>
#include <vector>

#include "core/audio/SoundProfile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Action.h"
#include "platform/core/MonoBehaviour.h"

// A source and what it is for.
struct AudioSourceInfo {
    AudioSourceInfo(engine::Ref<engine::AudioSource> source, SoundTypes purpose)
        : source(std::move(source)), AudioSourcePurpose(purpose) {}
    engine::Ref<engine::AudioSource> source;
    SoundTypes AudioSourcePurpose;
};

class AudioManager : public engine::MonoBehaviour {
public:
    // The last sound manager created; null once it is destroyed.
    static inline engine::Ref<AudioManager> Instance;
    static inline engine::Action<SoundProfile*> OnSFXTrigger;
    static inline engine::Action<SoundProfile*> OnMusicTrigger;
    static inline engine::Action<SoundProfile*> OnAmbiantTrigger;

    // Kept for scene data; the pool decides which source plays.
    bool IsCurrentSourceActive = true;
    std::vector<AudioSourceInfo> AudioSources;
    // Music and radio tracks, found by clip name; the radio plays them by index.
    std::vector<engine::Ref<engine::AudioClip>> AudioClips;
    // Plays the preloaded interface effects.
    engine::Ref<engine::AudioSource> UiSfxSource;
    // Whose exposed volumes "Master", "SFX", "Music" and "Ambient" the stored volumes set.
    engine::Ref<engine::AudioMixer> MainAudioMixer;

    static void SFXTrigger(SoundProfile* soundProfile);
    static void MusicTrigger(SoundProfile* soundProfile);
    static void AmbiantTrigger(SoundProfile* soundProfile);

    // On the channel of the profile's type; music and ambience come in through a fade swap of
    // transitionTime seconds. A missing profile, or a missing clip, plays nothing.
    void PlaySound(SoundProfile* soundProfile, float transitionTime);
    void PlayPreloadedSound(SoundProfile* soundProfile, float transitionTime);
    void StopSound(SoundProfile* soundProfile);
    // Starts again, from its beginning, the pooled source holding the profile's clip.
    void PlayAlreadyExistSource(SoundProfile* soundProfile);
    void LoadClipWithoutPlaying(const std::vector<SoundProfile*>& audioToBeLoaded);
    void RemoveLoadedClips();
    void UnloadClip(engine::AudioClip* clip);
    // Music is played through PlaySound with a music profile; this plays nothing.
    void PlayMusic(engine::AudioClip* musicClip);

    const std::vector<engine::Ref<engine::AudioClip>>& PreloadedClips() const { return preloadedClips; }

    void Awake() override;
    void Start() override;

private:
    engine::AudioClip* LoadClip(const SoundProfile* soundProfile) const;
    engine::AudioClip* MusicClip(const std::string& name) const;
    bool IsMusicListClip(const engine::AudioClip* clip) const;
    engine::Coroutine FadeSwap(engine::Ref<engine::AudioSource> source, engine::Ref<engine::AudioClip> clip,
                               float transitionTime);

    engine::Ref<engine::AudioSource> musicSource;
    std::vector<engine::Ref<engine::AudioClip>> preloadedClips;
};
