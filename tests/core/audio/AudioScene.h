#pragma once
// A scene with the sound manager, its source pool, the mixer and (optionally) the ambience
// handler with a radio panel, on a fresh in-memory preference store.
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioHandler.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioObjectPooler.h"
#include "core/audio/AudioSourceObj.h"
#include "core/audio/Radio.h"
#include "platform/audio/AudioClipCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/testing/EngineTest.h"

class AudioScene : public engine::testing::EngineTest {
protected:
    AudioManager* manager = nullptr;
    AudioObjectPooler* pool = nullptr;
    AudioHandler* handler = nullptr;
    Radio* radio = nullptr;
    engine::AudioMixer* mixer = nullptr;

    AudioScene() { engine::PlayerPrefs::OpenInMemory(); }
    ~AudioScene() override { engine::PlayerPrefs::Close(); }

    // What Build puts into the scene.
    bool withHandler = true;
    bool withRadio = true;
    std::vector<std::string> ambience;  // profile paths
    std::vector<std::string> radioTracks = {"Music/Desert-Drive", "Music/Night-Souk", "Music/Corniche"};

    void Build(const std::string& sceneName = "Gameplay") {
        LoadScene(sceneName, [this] {
            mixer = engine::Resources::Load<engine::AudioMixer>("Audio/MainMixer");
            engine::GameObject* pooled = engine::GameObject::Create("PooledAudio");
            pooled->SetActive(false);
            pool = engine::GameObject::Create("AudioPool")->AddComponent<AudioObjectPooler>();
            pool->objectToPool = pooled;
            engine::GameObject* managerObject = engine::GameObject::Create("AudioManager");
            manager = managerObject->AddComponent<AudioManager>();
            manager->MainAudioMixer = mixer;
            manager->UiSfxSource = managerObject->AddComponent<engine::AudioSource>();
            for (const auto& track : radioTracks)
                manager->AudioClips.emplace_back(engine::Resources::Load<engine::AudioClip>(track));
            if (withHandler) {
                handler = engine::GameObject::Create("AudioHandler")->AddComponent<AudioHandler>();
                for (const auto& path : ambience) handler->AmbiantSounds.emplace_back(Profile(path));
            }
            if (withRadio) BuildRadio();
        });
    }

    void BuildRadio() {
        engine::GameObject* hud = engine::GameObject::Create("Radio");
        radio = hud->AddComponent<Radio>();
        engine::GameObject* panel = engine::GameObject::Create("RadioPanel");
        panel->transform()->SetParent(hud->transform());
        radio->RadioPanelObject = panel->transform();
        radio->NotificationHolder = engine::GameObject::Create("NotificationHolder");
        radio->NotificationHolder->SetActive(false);
        engine::GameObject* song = engine::GameObject::Create("SongName");
        song->AddComponent<engine::RectTransform>();
        radio->SongName = song->AddComponent<engine::Text>();
        radio->RadioStateButton = engine::GameObject::Create("RadioStateButton")->AddComponent<engine::Button>();
        radio->NextButton = engine::GameObject::Create("NextButton")->AddComponent<engine::Button>();
        radio->PreviousButton = engine::GameObject::Create("PreviousButton")->AddComponent<engine::Button>();
        radio->RadioPanelTrigger = engine::GameObject::Create("RadioPanelTrigger")->AddComponent<engine::Button>();
        radio->PlayButtonImage = engine::GameObject::Create("PlayButton")->AddComponent<engine::Image>();
        radio->Play = &play;
        radio->Stop = &stop;
    }

    static SoundProfile* Profile(const std::string& path) { return engine::Resources::Load<SoundProfile>(path); }

    // A profile made here, for sounds the content does not have.
    SoundProfile* MakeProfile(const std::string& name, SoundTypes type) {
        auto profile = std::make_unique<SoundProfile>();
        profile->Name = name;
        profile->SoundType = type;
        made.push_back(std::move(profile));
        return made.back().get();
    }

    engine::GameObject* Pooled(int index) const { return pool->pooledObjects.at(static_cast<size_t>(index)); }
    engine::AudioSource* PooledSource(int index) const { return Pooled(index)->GetComponent<engine::AudioSource>(); }
    int BusyEffects() const {
        int busy = 0;
        for (int i = 3; i < 18; ++i) busy += Pooled(i)->activeSelf() ? 1 : 0;
        return busy;
    }
    float Mixer(const char* name) const {
        float value = 999.0f;
        mixer->GetFloat(name, value);
        return value;
    }

    engine::Sprite play{"Radio/Play", "Play", 64, 64};
    engine::Sprite stop{"Radio/Stop", "Stop", 64, 64};
    std::vector<std::unique_ptr<SoundProfile>> made;
};
