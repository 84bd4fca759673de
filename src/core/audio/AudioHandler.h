#pragma once
// The scene's listener for sound requests: answers the sound manager's triggers, starts the
// scene's ambient sounds, pauses and restores them for special areas, and plays the car
// radio's tracks (AudioManager::AudioClips) in list order.
#include <vector>

#include "core/audio/SoundProfile.h"
#include "core/common/Instancer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Task.h"

class AudioHandler : public ZQ::Common::Instancer<AudioHandler> {
public:
    // The scene's ambient sounds (at most two play: the pool has two ambient sources).
    std::vector<engine::Ref<SoundProfile>> AmbiantSounds;
    engine::Ref<engine::AudioSource> RadioSource;

    bool RadioState() const { return radioState; }
    // A radio track has been started and not yet seen to end.
    bool SongState() const { return songState; }
    // Kept for scene data; nothing plays it.
    engine::Ref<SoundProfile> currentUsedSound;

    // Stops the scene ambience and frees its sources.
    void PuaseAmbiant();
    void GetBackToDefualtAmbiantSounds();
    // Picks a random first track (never the last one) and starts the radio loop.
    void RadioInit();
    // One pass of the radio loop; it schedules the next pass itself while the radio is on.
    engine::Task<> StartRadio();
    // Switches the radio off and closes its panel.
    void TurnOffRadio();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void PlayRequested(SoundProfile* soundProfile);
    void ToggleRadio();
    void NextTrack();
    void PreviousTrack();
    int TrackCount() const;
    // Starts track index; the loop then goes on with the tracks after it.
    void PlayTrack(int index);
    void ShowRadioState();

    int currentMusicIndex = 0;
    int previousMusicIndex = 0;
    int nextMusicIndex = 0;
    bool radioState = false;
    bool songState = false;
};
