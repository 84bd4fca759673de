#pragma once
// The scene's audio sources, made once when the pooler is created: two ambient sources, one
// music source and fifteen effect sources, in that order. A source is free while its object is
// inactive; taking it means activating it, releasing it deactivating it.
#include <map>
#include <vector>

#include "core/audio/SoundProfile.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"

class AudioObjectPooler : public engine::MonoBehaviour {
public:
    // The last pooler created; null once it is destroyed.
    static inline engine::Ref<AudioObjectPooler> Instance;

    std::vector<engine::Ref<engine::GameObject>> pooledObjects;
    // Template of one pooled object (without an audio source of its own).
    engine::Ref<engine::GameObject> objectToPool;
    int amountToPool = 0;
    // Sources per purpose, in creation order.
    std::vector<std::pair<SoundTypes, int>> PooledObjectSources;

    // First free effect source; none logs "No AudioSource is avaliable".
    engine::AudioSource* GetSFXSource() const;
    engine::AudioSource* GetAmbiantSource() const;
    // The music source, free or busy.
    engine::AudioSource* GetAnyMusicSource() const;
    // First free music source, its object's name logged; none logs "No AudioSource is avaliable".
    engine::AudioSource* GetAvailableMusicSource() const;
    // First source whose clip bears the profile's name; none logs "No Such AudioSource".
    engine::AudioSource* GetAudioSourceWithSoundProfile(const SoundProfile* soundProfile) const;
    // The clip of that same source, or null.
    engine::AudioClip* GetClipWithSoundProfile(const SoundProfile* soundProfile) const;
    // First free pooled object of any purpose, or null.
    engine::GameObject* GetPooledObject() const;

    void Awake() override;

private:
    template <class Match>
    engine::AudioSource* First(Match match) const;
};
