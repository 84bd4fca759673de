/*
 * Keeps a mixer's groups and its named decibel parameters, and converts groups to path text and
 * back. The loader records the resource path, adds the groups in file order and then exposes the
 * parameters. GroupByPath and PathOf both depend on that recorded form, mixer path, slash, group
 * name. The mixer owns its groups, so the pointers it hands out last no longer than it does.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/json/JsonUtility.h"

namespace engine {
namespace {

struct GroupEntry {
    std::string Name;
    std::string Parent;
};
ENGINE_JSON_RECORD(GroupEntry, Name, Parent)

struct ParameterEntry {
    std::string Name;
    float Default = 0.0f;
};
ENGINE_JSON_RECORD(ParameterEntry, Name, Default)

struct MixerFile {
    std::vector<GroupEntry> Groups;
    std::vector<ParameterEntry> ExposedParameters;
};
ENGINE_JSON_RECORD(MixerFile, Groups, ExposedParameters)

float ClampDecibels(float value) { return std::clamp(value, AudioMixer::kMinDecibels, AudioMixer::kMaxDecibels); }

}  // namespace

AudioMixerGroup* AudioMixer::AddGroup(std::string name, std::string_view parent) {
    AudioMixerGroup* parentGroup = parent.empty() ? nullptr : FindGroup(parent);
    // Each group is allocated on its own, so growing the vector leaves parent pointers and
    // returned pointers valid.
    groups_.push_back(std::make_unique<AudioMixerGroup>(this, std::move(name), parentGroup));
    return groups_.back().get();
}

// The default is clamped too, so ClearFloat also stays in range: 30 is stored as 20. Exposing a
// name again resets its current value.
void AudioMixer::ExposeParameter(std::string name, float defaultValue) {
    float value = ClampDecibels(defaultValue);
    parameters_[std::move(name)] = Parameter{value, value};
}

// A plain substring test on the full path: "SFX" finds "Master/SFX" and also its child
// "Master/SFX/Steps".
std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (const auto& group : groups_)
        if (group->path().find(subPath) != std::string::npos) found.push_back(group.get());
    return found;
}

// Compares names, not paths, so if two branches hold a group of the same name, the first one added
// is found.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : groups_)
        if (group->name() == name) return group.get();
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    // An out-of-range value is still a success: -100 is stored as -80.
    it->second.value = ClampDecibels(value);
    return true;
}

// When the name is unknown, the caller's value is left untouched.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    value = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value = it->second.defaultValue;
    return true;
}

AudioMixerGroup* AudioMixer::GroupByPath(std::string_view reference) {
    // Splits at the last slash: "Audio/Main/SFX" is group SFX of mixer "Audio/Main". Without a
    // slash there is no mixer, and the group lookup is skipped.
    size_t slash = reference.rfind('/');
    AudioMixer* mixer = slash == std::string_view::npos ? nullptr : Resources::Load<AudioMixer>(reference.substr(0, slash));
    AudioMixerGroup* group = mixer ? mixer->FindGroup(reference.substr(slash + 1)) : nullptr;
    if (!group) Debug::LogWarning("[AudioMixer]: No mixer group " + std::string(reference));
    return group;
}

std::string AudioMixer::PathOf(const AudioMixerGroup* group) {
    if (!group || !group->audioMixer() || group->audioMixer()->resourcePath_.empty()) return {};
    return group->audioMixer()->resourcePath_ + "/" + group->name();
}

void ReadJsonValue(const Json& json, Ref<AudioMixerGroup>& group) {
    group = nullptr;
    if (json.is_null()) return;
    if (!json.is_string()) throw JsonError(std::string("expected a mixer group path, got ") + JsonValue::TypeName(json));
    const std::string& path = json.get_ref<const std::string&>();
    if (!path.empty()) group = AudioMixer::GroupByPath(path);
}

void WriteJsonValue(Json& json, const Ref<AudioMixerGroup>& group) { json = AudioMixer::PathOf(group.get()); }

std::unique_ptr<AudioMixer> AssetLoader<AudioMixer, void>::Load(const std::string& path) {
    std::string text;
    // A missing file gives null without a message here; one that fails to parse is logged.
    if (!Resources::ReadText(path + ".json", text)) return nullptr;
    JsonResult<MixerFile> file = JsonUtility::FromJson<MixerFile>(text);
    if (!file) {
        Debug::LogError("[AudioMixer]: " + path + ": " + file.error);
        return nullptr;
    }
    auto mixer = std::make_unique<AudioMixer>();
    mixer->resourcePath_ = path;
    // AddGroup finds only parents added earlier, so a child listed before its parent becomes a
    // root group.
    for (const GroupEntry& group : file->Groups) mixer->AddGroup(group.Name, group.Parent);
    for (const ParameterEntry& parameter : file->ExposedParameters) mixer->ExposeParameter(parameter.Name, parameter.Default);
    return mixer;
}

}  // namespace engine
