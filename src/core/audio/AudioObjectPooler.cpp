/*
 * Builds a fixed set of audio sources in Awake and hands them out by purpose or by clip name. The
 * searches go through pooledObjects in creation order and the first match wins. An inactive object
 * counts as free, and no getter changes that state: the caller has to activate a source when
 * taking it and deactivate it to give it back.
 */
#include "core/audio/AudioObjectPooler.h"

#include "core/audio/AudioSourceObj.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kAmbientVolume = 0.08f;
constexpr float kAmbientSpatialBlend = 0.55f;
}  // namespace

void AudioObjectPooler::Awake() {
    PooledObjectSources = {{SoundTypes::AmbientSound, 2}, {SoundTypes::Music, 1}, {SoundTypes::SoundEffect, 15}};
    Instance = this;
    pooledObjects.clear();
    amountToPool = 0;
    // Gives 2 + 1 + 15 = 18, the planned size; pooledObjects ends up shorter if the template
    // cannot be instantiated.
    for (const auto& [purpose, count] : PooledObjectSources) amountToPool += count;

    for (const auto& [purpose, count] : PooledObjectSources) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject* obj = engine::Object::Instantiate(objectToPool.get());
            if (!obj) continue;  // no template: Instantiate has logged it
            // Starts out free: an object left active here would never be offered for effects or
            // ambience.
            obj->SetActive(false);
            obj->transform()->SetParent(transform());
            pooledObjects.emplace_back(obj);
            auto* source = obj->AddComponent<engine::AudioSource>();
            auto* sourceObj = obj->AddComponent<AudioSourceObj>();
            sourceObj->SourcePurpose = purpose;
            if (purpose == SoundTypes::AmbientSound) {
                // Ambience repeats until it is stopped, while music and effects play through once.
                source->loop = true;
                source->set_volume(kAmbientVolume);
                source->set_spatialBlend(kAmbientSpatialBlend);
            } else {
                source->loop = false;
            }
        }
    }
}

// Returns the source of the first object that match accepts. Destroyed objects and those without
// an AudioSourceObj are skipped, so match can use both arguments untested.
template <class Match>
engine::AudioSource* AudioObjectPooler::First(Match match) const {
    for (const auto& obj : pooledObjects) {
        if (!obj) continue;
        auto* sourceObj = obj->GetComponent<AudioSourceObj>();
        if (sourceObj && match(*obj, *sourceObj)) return obj->GetComponent<engine::AudioSource>();
    }
    return nullptr;
}

// Returns null once all the effect sources are active, so callers must test the result.
engine::AudioSource* AudioObjectPooler::GetSFXSource() const {
    engine::AudioSource* found = First([](const engine::GameObject& obj, const AudioSourceObj& s) {
        return !obj.activeSelf() && s.SourcePurpose == SoundTypes::SoundEffect;
    });
    if (!found) engine::Debug::Log("No AudioSource is avaliable");
    return found;
}

engine::AudioSource* AudioObjectPooler::GetAmbiantSource() const {
    return First([](const engine::GameObject& obj, const AudioSourceObj& s) {
        return !obj.activeSelf() && s.SourcePurpose == SoundTypes::AmbientSound;
    });
}

// Disregards the active state, so the single music source is found even while it plays and new
// music takes it over.
engine::AudioSource* AudioObjectPooler::GetAnyMusicSource() const {
    return First([](const engine::GameObject&, const AudioSourceObj& s) { return s.SourcePurpose == SoundTypes::Music; });
}

engine::AudioSource* AudioObjectPooler::GetAvailableMusicSource() const {
    engine::AudioSource* found = First([](const engine::GameObject& obj, const AudioSourceObj& s) {
        return !obj.activeSelf() && s.SourcePurpose == SoundTypes::Music;
    });
    engine::Debug::Log(found ? found->gameObject()->name() : "No AudioSource is avaliable");
    return found;
}

engine::AudioClip* AudioObjectPooler::GetClipWithSoundProfile(const SoundProfile* soundProfile) const {
    engine::AudioSource* source = GetAudioSourceWithSoundProfile(soundProfile);
    return source ? source->clip() : nullptr;
}

// Disregards purpose as well: the result can be an ambient, music or effect object.
engine::GameObject* AudioObjectPooler::GetPooledObject() const {
    for (const auto& obj : pooledObjects)
        if (obj && !obj->activeSelf()) return obj.get();
    return nullptr;
}

// Matches by clip name alone, whether or not the object is active, which is how paused ambience is
// found again. During a fade swap the source still holds its old clip until the fade-out ends, so
// a sound just requested with a 1 s transition is not found under its own name for that second.
// The profile must not be null.
engine::AudioSource* AudioObjectPooler::GetAudioSourceWithSoundProfile(const SoundProfile* soundProfile) const {
    engine::AudioSource* found = First([soundProfile](const engine::GameObject& obj, const AudioSourceObj&) {
        const auto* source = obj.GetComponent<engine::AudioSource>();
        return source && source->clip() && source->clip()->name() == soundProfile->Name;
    });
    if (found) {
        engine::Debug::Log(found->gameObject()->name() + " (AudioSource)");
    } else {
        engine::Debug::Log("No Such AudioSource");
    }
    return found;
}
