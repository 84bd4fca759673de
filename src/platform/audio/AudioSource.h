#pragma once
// AudioSource: plays clips on the engine clock. A clip plays for its length (divided by the
// pitch) and then stops, unless it loops; one-shots play beside the clip. A source plays only
// while it is active and enabled: disabling it stops it, and enabling it again plays its clip
// from the start when playOnAwake is set. Playback advances after LateUpdate, in unscaled
// time (the time scale does not slow sound).
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // settings only; the copy starts silent

    AudioClip* clip() const { return clip_.get(); }
    // Changing the clip stops what plays.
    void set_clip(AudioClip* clip);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // Playing the clip or a one-shot (not while paused).
    bool isPlaying() const;
    // What sounds now: the clip while it plays, then the one-shots in the order they began.
    std::vector<const AudioClip*> sounding() const;

    // Seconds into the clip.
    float time() const { return time_; }
    void set_time(float seconds);

    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float volume() const { return volume_; }
    void set_volume(float value);  // 0..1
    float pitch = 1.0f;
    float spatialBlend() const { return spatialBlend_; }
    void set_spatialBlend(float value);  // 0 (2D) .. 1 (3D)
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    AudioMixerGroup* outputAudioMixerGroup() const { return output_.get(); }
    void set_outputAudioMixerGroup(AudioMixerGroup* group) { output_ = group; }

    // Moves every playing source on by seconds of sound (the audio system's frame step).
    static void AdvanceAll(float seconds);

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    struct OneShot {
        Ref<AudioClip> clip;
        float remaining;
    };
    void Advance(float seconds);

    Ref<AudioClip> clip_;
    Ref<AudioMixerGroup> output_;
    float volume_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
