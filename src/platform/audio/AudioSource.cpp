/*
 * Plays clips by counting time; no samples are handled here. Enabling a source adds it to a shared
 * list and makes sure one audio system is registered, which steps each listed source through
 * AdvanceAll. A paused source keeps both playing_ and paused_ set, and disabling removes it from
 * the list and stops it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

// The sources that are active and enabled; the audio system moves them on once a frame.
std::vector<AudioSource*>& ActiveSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

void EnsureAudioSystem() {
    // The static initializer runs once, so many sources still share one system.
    static const bool added = [] {
        Engine::AddSystem(LoopSystem::Audio, [] { AudioSource::AdvanceAll(Time::unscaledDeltaTime); });
        return true;
    }();
    (void)added;
}

}  // namespace

// Position, play state and one-shots are left at their defaults.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      pitch(other.pitch),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      clip_(other.clip_),
      output_(other.output_),
      volume_(other.volume_),
      spatialBlend_(other.spatialBlend_) {}

void AudioSource::set_clip(AudioClip* clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == clip_.get()) return;
    Stop();
    clip_ = clip;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    if (!clip_) return;
    // After Pause this resumes at the held position; otherwise it restarts, even in the middle of
    // the clip.
    if (!paused_) time_ = 0.0f;
    paused_ = false;
    playing_ = true;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Marking a stopped source as paused would make the next Play skip its rewind.
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClip* clip, float /*volumeScale*/) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    oneShots_.push_back({Ref<AudioClip>(clip), clip->length()});
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_ && clip_) || !oneShots_.empty(); }

std::vector<const AudioClip*> AudioSource::sounding() const {
    std::vector<const AudioClip*> clips;
    if (playing_ && !paused_ && clip_) clips.push_back(clip_.get());
    for (const OneShot& shot : oneShots_)
        if (shot.clip) clips.push_back(shot.clip.get());
    return clips;
}

void AudioSource::set_time(float seconds) {
    float length = clip_ ? clip_->length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, length);
}

void AudioSource::set_volume(float value) { volume_ = std::clamp(value, 0.0f, 1.0f); }

void AudioSource::set_spatialBlend(float value) { spatialBlend_ = std::clamp(value, 0.0f, 1.0f); }

void AudioSource::EngineEnable() {
    EnsureAudioSystem();
    ActiveSources().push_back(this);
    if (playOnAwake && clip_) Play();
}

void AudioSource::EngineDisable() {
    // The list holds raw pointers, so a source must leave it before it is destroyed.
    std::erase(ActiveSources(), this);
    Stop();
}

void AudioSource::AdvanceAll(float seconds) {
    // Advance must not enable or disable sources, as changing the list would break this loop.
    for (AudioSource* source : ActiveSources()) source->Advance(seconds);
}

void AudioSource::Advance(float seconds) {
    // A pitch of 2 turns 0.1 s into 0.2 s of sound; a negative pitch also moves forward.
    const float step = seconds * std::abs(pitch);
    // Done before the pause check, so one-shots run out even while the clip is paused.
    std::erase_if(oneShots_, [step](OneShot& shot) {
        shot.remaining -= step;
        return !shot.clip || shot.remaining <= 0.0f;
    });
    if (!playing_ || paused_) return;
    if (!clip_) {  // the clip was unloaded under the source
        Stop();
        return;
    }
    const float length = clip_->length();
    time_ += step;
    if (time_ < length) return;
    // A zero length would make fmod return NaN, so such a clip stops even when looping.
    if (loop && length > 0.0f) {
        // Keeps the overshoot: 2.3 s into a 2 s clip continues at 0.3.
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

}  // namespace engine
