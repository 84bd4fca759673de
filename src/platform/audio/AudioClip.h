#pragma once
// AudioClip: a sound known by its name and length. Clips load by resource path
// (Resources::Load<AudioClip>("SFX/Click")) from the clip catalogue; headless runs keep no
// samples, only what the game reads of a clip.
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"

namespace engine {

class AudioClip final : public Object {
public:
    AudioClip(std::string name, float length) : length_(length > 0.0f ? length : 0.0f) { set_name(std::move(name)); }

    // Seconds.
    float length() const { return length_; }

private:
    float length_;
};

template <>
struct AssetLoader<AudioClip, void> {
    static std::unique_ptr<AudioClip> Load(const std::string& path);
};

// In data assets a clip is read from its resource path (null or "" is no clip, an unknown path
// is logged) and written as its name.
void ReadJsonValue(const Json& json, Ref<AudioClip>& clip);
void WriteJsonValue(Json& json, const Ref<AudioClip>& clip);

}  // namespace engine
