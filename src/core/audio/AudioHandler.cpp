/*
 * Connects the static sound and radio triggers to the scene's AudioManager and runs the car radio.
 * Sound requests of all three kinds end in PlayRequested. PuaseAmbiant frees the pooled ambient
 * sources and GetBackToDefualtAmbiantSounds fills them again. The radio is a loop of StartRadio
 * passes that shares radioState, songState and the track indexes with the panel's handlers.
 */
#include "core/audio/AudioHandler.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioObjectPooler.h"
#include "core/contracts/IRadioPanel.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

namespace {
constexpr float kTransition = 1.0f;
constexpr float kRadioPassSeconds = 1.0f;
}  // namespace

void AudioHandler::OnEnable() {
    AudioManager::OnSFXTrigger += engine::Bind(this, &AudioHandler::PlayRequested);
    AudioManager::OnMusicTrigger += engine::Bind(this, &AudioHandler::PlayRequested);
    AudioManager::OnAmbiantTrigger += engine::Bind(this, &AudioHandler::PlayRequested);
    IRadioPanel::OnRadioTrigger += engine::Bind(this, &AudioHandler::ToggleRadio);
    IRadioPanel::OnNextTrigger += engine::Bind(this, &AudioHandler::NextTrack);
    IRadioPanel::OnPreviousTrigger += engine::Bind(this, &AudioHandler::PreviousTrack);
}

// The triggers are static and outlive this component, so each subscription made in OnEnable has to
// be taken back here. A handler added there needs its counterpart in this list.
void AudioHandler::OnDisable() {
    AudioManager::OnSFXTrigger -= engine::Bind(this, &AudioHandler::PlayRequested);
    AudioManager::OnMusicTrigger -= engine::Bind(this, &AudioHandler::PlayRequested);
    AudioManager::OnAmbiantTrigger -= engine::Bind(this, &AudioHandler::PlayRequested);
    IRadioPanel::OnRadioTrigger -= engine::Bind(this, &AudioHandler::ToggleRadio);
    IRadioPanel::OnNextTrigger -= engine::Bind(this, &AudioHandler::NextTrack);
    IRadioPanel::OnPreviousTrigger -= engine::Bind(this, &AudioHandler::PreviousTrack);
}

void AudioHandler::Start() {
    for (const auto& sound : AmbiantSounds) AudioManager::Instance->PlaySound(sound, kTransition);
    engine::GameObject* radio = engine::GameObject::Create("RadioSource");
    RadioSource = radio->AddComponent<engine::AudioSource>();
    // StartRadio notices the end of a track by the source no longer playing, which a looping
    // source would never show.
    RadioSource->loop = false;
    RadioSource->playOnAwake = false;
    RadioSource->set_outputAudioMixerGroup(nullptr);
}

void AudioHandler::PlayRequested(SoundProfile* soundProfile) { AudioManager::Instance->PlaySound(soundProfile, kTransition); }

void AudioHandler::PuaseAmbiant() {
    for (const auto& sound : AmbiantSounds) {
        // StopSound leaves the clip on an ambient source, so the lookup by clip name still finds
        // it afterwards and can deactivate it, which returns it to the pool.
        AudioManager::Instance->StopSound(sound);
        if (engine::AudioSource* source = AudioObjectPooler::Instance->GetAudioSourceWithSoundProfile(sound))
            source->gameObject()->SetActive(false);
    }
}

void AudioHandler::GetBackToDefualtAmbiantSounds() {
    // An empty list starts as false and ends in the replay branch, where there is nothing to play.
    bool everyOneHasASource = !AmbiantSounds.empty();
    for (const auto& sound : AmbiantSounds) {
        if (!AudioObjectPooler::Instance->GetAudioSourceWithSoundProfile(sound)) {
            everyOneHasASource = false;
            break;
        }
        AudioManager::Instance->PlaySound(sound, kTransition);
    }
    // A sound is no longer found once another clip has replaced its own, for instance an area's
    // sound, so the whole list is requested again.
    if (!everyOneHasASource) {
        for (const auto& sound : AmbiantSounds) AudioManager::Instance->PlaySound(sound, kTransition);
        return;
    }
    // Here each clip is still on a source and is started at once; the fade swap requested above
    // would start it only after its fade-out.
    for (const auto& sound : AmbiantSounds) AudioManager::Instance->PlayAlreadyExistSource(sound);
}

int AudioHandler::TrackCount() const {
    AudioManager* manager = AudioManager::Instance;
    return manager ? static_cast<int>(manager->AudioClips.size()) : 0;
}

void AudioHandler::ShowRadioState() {
    if (IRadioPanel* panel = IRadioPanel::Current()) panel->ShowRadioState(radioState);
}

void AudioHandler::ToggleRadio() {
    radioState = !radioState;
    ShowRadioState();
    // Runs in both directions: when the radio has just gone off, the StartRadio pass begun there
    // stops the track and returns.
    RadioInit();
}

void AudioHandler::RadioInit() {
    if (!IRadioPanel::Current()) return;
    const int count = TrackCount();
    if (count == 0) {
        // Nothing to play: no index is valid.
        engine::Debug::LogWarning("[AudioHandler]::RadioInit(): The radio has no tracks.", this);
        return;
    }
    // The upper bound is exclusive: with five tracks the pick is 0 to 3, and a pick of 3 makes 4
    // the next.
    currentMusicIndex = engine::Random::Range(0, count - 1);
    nextMusicIndex = (currentMusicIndex + 1) % count;
    StartRadio();
}

// Needs an index inside the track list. Afterwards previousMusicIndex names the track now playing
// and currentMusicIndex the one queued behind it: with four tracks, index 3 leaves previous 3,
// current 0 and next 1.
void AudioHandler::PlayTrack(int index) {
    const int count = TrackCount();
    RadioSource->set_clip(AudioManager::Instance->AudioClips[static_cast<size_t>(index)]);
    RadioSource->Play();
    previousMusicIndex = index;
    currentMusicIndex = (index + 1) % count;
    nextMusicIndex = (currentMusicIndex + 1) % count;
    songState = true;
}

engine::Task<> AudioHandler::StartRadio() {
    if (!radioState) {
        if (songState) {
            RadioSource->Stop();
            songState = false;
        }
        co_return;
    }
    engine::Debug::Log("radio State on");
    // A track that has ended only clears songState in this pass; the following pass, about a
    // second later, starts the queued one.
    if (songState && !RadioSource->isPlaying()) {
        songState = false;
    } else if (!songState && TrackCount() > 0) {
        // The modulo keeps the index valid if the list has become shorter since the track was
        // queued.
        PlayTrack(currentMusicIndex % TrackCount());
    }
    co_await engine::WaitForSeconds{kRadioPassSeconds};
    // The next pass reads radioState afresh, so clearing that flag is enough to end the loop.
    StartRadio();
}

void AudioHandler::NextTrack() {
    const int count = TrackCount();
    if (count == 0) return;
    // The track after the one playing (the loop has already queued it).
    const int chosen = (previousMusicIndex + 1) % count;
    if (radioState) {
        PlayTrack(chosen);
    } else {
        currentMusicIndex = chosen;
        nextMusicIndex = (chosen + 1) % count;
    }
}

void AudioHandler::PreviousTrack() {
    const int count = TrackCount();
    if (count == 0) return;
    // Adding count avoids a negative remainder: with four tracks and track 0 playing, (0 + 4 - 1)
    // % 4 gives 3.
    const int chosen = (previousMusicIndex + count - 1) % count;
    if (radioState) {
        PlayTrack(chosen);
    } else {
        currentMusicIndex = chosen;
        nextMusicIndex = (chosen + 1) % count;
    }
}

void AudioHandler::TurnOffRadio() {
    radioState = false;
    // RadioSource is empty until Start has run, and the radio may be switched off before that.
    if (RadioSource) RadioSource->Stop();
    songState = false;
    ShowRadioState();
    if (IRadioPanel* panel = IRadioPanel::Current()) panel->RadioPanelOff();
}
