#pragma once
// The clips of the game, read once from "AudioClips.json" under the assets folder:
// {"Clips": [{"Path": "SFX/Click", "Length": 0.3}]}. A clip's name is the last part of its path.
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioClipCatalog {
public:
    // A new clip of the catalogue entry with this path; null when there is none.
    static std::unique_ptr<AudioClip> Create(std::string_view path);
    // Makes a clip loadable by path without a catalogue entry (built content, tests).
    static AudioClip* Add(std::string path, float length);
};

}  // namespace engine
