#pragma once
// One sound as the designers describe it (a data asset per sound, loaded by resource path,
// e.g. "Sounds/Notification"): the clip's name, the channel it plays on and the mixer group.
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonRecord.h"

enum class SoundTypes { Music = 0, SoundEffect = 1, AmbientSound = 2 };

class SoundProfile : public engine::ScriptableObject {
public:
    // The clip's file name under "SFX/" or "SoundTrack/", or a music clip's name in
    // AudioManager::AudioClips.
    std::string Name;
    // Descriptive only.
    std::string PresentedName;
    std::string Path;
    std::string Language;
    std::string Mode;
    SoundTypes SoundType = SoundTypes::SoundEffect;
    engine::Ref<engine::AudioMixerGroup> AudioMixerGroup;
};
ENGINE_JSON_RECORD(SoundProfile, Name, PresentedName, Path, Language, Mode, SoundType, AudioMixerGroup)
