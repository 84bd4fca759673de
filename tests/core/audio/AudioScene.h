/*
 * Builds the audio scene that the tests share and gives them short ways to look into it. A test
 * first sets the switches and lists, then calls Build, which creates the objects and fills the
 * pointers, and from then on reads the pool through the slot helpers. Until Build has run the
 * pointers are null, and the slot helpers must not be used.
 */
#pragma once
// A scene with the sound manager, its source pool, the mixer and (optionally) the ambience
// handler with a radio panel, on a fresh in-memory preference store. The panel here is a
// stand-in that records what the handler shows on it; the HUD's tests put in the real one.
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioHandler.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioObjectPooler.h"
#include "core/audio/AudioSourceObj.h"
#include "core/contracts/IRadioPanel.h"
#include "platform/audio/AudioClipCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"

// Keeps the last state it was shown and counts how often it was asked to close.
class TestRadioPanel : public engine::MonoBehaviour, public IRadioPanel {
public:
    bool shownOn = false;
    int closes = 0;
    void ShowRadioState(bool radioOn) override { shownOn = radioOn; }
    // The co_return makes this a coroutine although it has nothing to wait for.
    engine::Task<> RadioPanelOff() override {
        ++closes;
        co_return;
    }
};

class AudioScene : public engine::testing::EngineTest {
protected:
    // These pointers own nothing. A second Build in the same test replaces them, so don't keep
    // copies across it.
    AudioManager* manager = nullptr;
    AudioObjectPooler* pool = nullptr;
    AudioHandler* handler = nullptr;
    TestRadioPanel* panel = nullptr;
    engine::AudioMixer* mixer = nullptr;

    // Opened in the constructor and not in Build, which lets a test store settings before the
    // scene exists.
    AudioScene() { engine::PlayerPrefs::OpenInMemory(); }
    ~AudioScene() override { engine::PlayerPrefs::Close(); }

    // What Build puts into the scene.
    bool withHandler = true;
    bool withRadio = true;
    std::vector<std::string> ambience;  // profile paths
    // The order matters: it becomes the order of the manager's AudioClips, which the tests index
    // from 0 to 2.
    std::vector<std::string> radioTracks = {"Music/Desert-Drive", "Music/Night-Souk", "Music/Corniche"};

    void Build(const std::string& sceneName = "Gameplay") {
        LoadScene(sceneName, [this] {
            mixer = engine::Resources::Load<engine::AudioMixer>("Audio/MainMixer");
            engine::GameObject* pooled = engine::GameObject::Create("PooledAudio");
            // The template is switched off before the pool gets it; the tests expect the pooled
            // copies to begin inactive, since active means busy.
            pooled->SetActive(false);
            pool = engine::GameObject::Create("AudioPool")->AddComponent<AudioObjectPooler>();
            pool->objectToPool = pooled;
            engine::GameObject* managerObject = engine::GameObject::Create("AudioManager");
            manager = managerObject->AddComponent<AudioManager>();
            manager->MainAudioMixer = mixer;
            // Sits on the manager's own object, outside the pool, and so never counts as a busy
            // effect.
            manager->UiSfxSource = managerObject->AddComponent<engine::AudioSource>();
            for (const auto& track : radioTracks)
                manager->AudioClips.emplace_back(engine::Resources::Load<engine::AudioClip>(track));
            // Without a handler the ambience list is ignored and the handler pointer stays null.
            if (withHandler) {
                handler = engine::GameObject::Create("AudioHandler")->AddComponent<AudioHandler>();
                for (const auto& path : ambience) handler->AmbiantSounds.emplace_back(Profile(path));
            }
            if (withRadio) BuildRadio();
        });
    }

    // Virtual so that a derived fixture can put in another panel; such an override leaves panel
    // null unless it sets it.
    virtual void BuildRadio() { panel = engine::GameObject::Create("Radio")->AddComponent<TestRadioPanel>(); }

    static SoundProfile* Profile(const std::string& path) { return engine::Resources::Load<SoundProfile>(path); }

    // A profile made here, for sounds the content does not have.
    SoundProfile* MakeProfile(const std::string& name, SoundTypes type) {
        auto profile = std::make_unique<SoundProfile>();
        profile->Name = name;
        profile->SoundType = type;
        made.push_back(std::move(profile));
        return made.back().get();
    }

    // at() throws on an index outside the pool, a negative one included, since the cast turns it
    // into a huge number.
    engine::GameObject* Pooled(int index) const { return pool->pooledObjects.at(static_cast<size_t>(index)); }
    engine::AudioSource* PooledSource(int index) const { return Pooled(index)->GetComponent<engine::AudioSource>(); }
    // Counts active slots from 3 to 17, so an effect that has fallen silent but is not yet freed
    // still counts.
    int BusyEffects() const {
        int busy = 0;
        for (int i = 3; i < 18; ++i) busy += Pooled(i)->activeSelf() ? 1 : 0;
        return busy;
    }
    float Mixer(const char* name) const {
        // A value outside the levels the tests expect, so that a parameter GetFloat did not fill
        // in cannot pass for a real one.
        float value = 999.0f;
        mixer->GetFloat(name, value);
        return value;
    }

    std::vector<std::unique_ptr<SoundProfile>> made;
};
