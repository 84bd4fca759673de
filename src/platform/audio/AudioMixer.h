#pragma once
// AudioMixer: a tree of groups and the parameters the mixer exposes to the game, volumes in
// decibels (-80 silence, 0 unchanged, at most +20). Mixers load by resource path from
// "<path>.json":
//   {"Groups": [{"Name": "Master", "Parent": ""}, {"Name": "SFX", "Parent": "Master"}],
//    "ExposedParameters": [{"Name": "Master", "Default": 0}]}
// Sound descriptions name a group as "<mixer path>/<group name>" (GroupByPath).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"

namespace engine {

class AudioMixer final : public Object {
public:
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    // Groups are added parents first; an unknown parent name makes a root group.
    AudioMixerGroup* AddGroup(std::string name, std::string_view parent = {});
    void ExposeParameter(std::string name, float defaultValue = 0.0f);

    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }
    // Groups whose path contains subPath, in creation order ("" matches every group).
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    AudioMixerGroup* FindGroup(std::string_view name) const;

    // False (and nothing changes) when the mixer exposes no parameter of that name. Values are
    // kept within kMinDecibels..kMaxDecibels.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the parameter's default.
    bool ClearFloat(std::string_view name);

    // The group named by "<mixer resource path>/<group name>", or null (logged).
    static AudioMixerGroup* GroupByPath(std::string_view reference);
    // How GroupByPath names group: empty for groups of mixers not loaded by path.
    static std::string PathOf(const AudioMixerGroup* group);

private:
    friend struct AssetLoader<AudioMixer, void>;
    std::string resourcePath_;
    struct Parameter {
        float value;
        float defaultValue;
    };
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Parameter, std::less<>> parameters_;
};

template <>
struct AssetLoader<AudioMixer, void> {
    static std::unique_ptr<AudioMixer> Load(const std::string& path);
};

// In data assets a group is its path (GroupByPath); null or "" is no group.
void ReadJsonValue(const Json& json, Ref<AudioMixerGroup>& group);
void WriteJsonValue(Json& json, const Ref<AudioMixerGroup>& group);

}  // namespace engine
