#pragma once
// AudioMixerGroup: one channel of a mixer that sources play into. Groups belong to their
// mixer; a group's path is its parent's path, '/', its name ("Master/SFX").
#include <string>

#include "platform/core/Object.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent)
        : mixer_(mixer), parent_(parent) {
        set_name(std::move(name));
    }

    AudioMixer* audioMixer() const { return mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    std::string path() const { return parent_ ? parent_->path() + "/" + name() : name(); }

private:
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
};

}  // namespace engine
