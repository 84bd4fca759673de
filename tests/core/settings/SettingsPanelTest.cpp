/*
 * Builds a settings panel in a test scene and checks that its rows and sliders agree with
 * GameSettings, the audio mixer, the light, the vehicle settings and the car controls. The panel
 * reads the stored values at the end of its first frame, so tests write preferences first, then
 * call Build, then Step, and only then press anything. Presses go through the buttons' own click
 * events, so the panel's listeners do the work. The last tests close the panel and leave for the
 * main menu, with and without a room.
 */
#include <cmath>

#include "core/contracts/ICarControls.h"
#include "core/screens/BlackFade.h"
#include "core/screens/LoadingScreen.h"
#include "core/settings/GameSettings.h"
#include "core/settings/InGameQualitySettings.h"
#include "core/settings/SettingsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/net/NetworkClient.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"

using Ferro::GameSettings;
using Ferro::UI::ButtonToggleGroup;

namespace {

// Stands in for the car's on-screen controls.
class FakeCarControls : public engine::MonoBehaviour, public ICarControls {
public:
    // Counts the calls, so a test can tell a single restyle from none or from a repeated one.
    int restyled = 0;
    void UpdateInputStyle() override { ++restyled; }
};

class SettingsPanelTest : public engine::testing::EngineTest {
protected:
    SettingsPanel* panel = nullptr;
    engine::AudioMixer* mixer = nullptr;
    engine::Light* light = nullptr;
    FakeCarControls* carControls = nullptr;
    engine::AnalyticsRecorder analytics;

    SettingsPanelTest() { engine::PlayerPrefs::OpenInMemory(); }
    ~SettingsPanelTest() override { engine::PlayerPrefs::Close(); }

    // Makes a row whose options each hold a button and the image that marks it as selected, both
    // on the same object.
    static ButtonToggleGroup Row(const std::string& name, int buttons) {
        ButtonToggleGroup row;
        for (int i = 0; i < buttons; ++i) {
            engine::GameObject* button = engine::GameObject::Create(name + std::to_string(i));
            row.Options.push_back({button->AddComponent<engine::Button>(), button->AddComponent<engine::Image>()});
        }
        return row;
    }
    static engine::Slider* NewSlider(const std::string& name, float startValue) {
        auto* slider = engine::GameObject::Create(name)->AddComponent<engine::Slider>();
        // Sets the starting position without raising a change, so any later change event comes
        // from the panel or from the test.
        slider->SetValueWithoutNotify(startValue);
        return slider;
    }

    // Loads a new scene holding a wired panel and repoints the fixture's members to it, so
    // pointers taken from an earlier Build should not be kept. Without the gameplay pieces the
    // panel has no exit button, and the light and car controls are not created.
    void Build(const std::string& sceneName, bool gameplayPieces) {
        LoadScene(sceneName, [this, gameplayPieces] {
            mixer = engine::Resources::Load<engine::AudioMixer>("Audio/MainMixer");
            mixer->SetFloat("Music", -33.0f);  // tells whether the panel touched it
            engine::GameObject* loadingObject = engine::GameObject::Create("Loading");
            auto* loading = loadingObject->AddComponent<LoadingScreen>();
            loading->MainLoadingScreen = engine::GameObject::Create("MainLoading");
            loading->MainLoadingScreen->transform()->SetParent(loadingObject->transform());

            engine::GameObject* root = engine::GameObject::Create("Settings");
            panel = root->AddComponent<SettingsPanel>();
            panel->MainAudioMixer = mixer;
            panel->SettingsPanelObject = engine::GameObject::Create("SettingsPanel");
            panel->Language = Row("Language", 2);
            panel->MainSoundSlider = NewSlider("Main", 1.0f);
            panel->SfxSlider = NewSlider("Sfx", 1.0f);
            panel->MusicSlider = NewSlider("Music", 1.0f);
            panel->AmbientSlider = NewSlider("Ambient", 1.0f);
            panel->Quality = Row("Quality", 6);
            panel->Shadows = Row("Shadows", 2);
            panel->CarControl = Row("CarControl", 3);
            panel->ManualGearToggle = Row("DrivingStyle", 2);
            panel->ExitSettingsButton = engine::GameObject::Create("Close")->AddComponent<engine::Button>();
            if (!gameplayPieces) return;
            panel->ExitButton = engine::GameObject::Create("Exit")->AddComponent<engine::Button>();
            light = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
            auto* quality = engine::GameObject::Create("Quality")->AddComponent<InGameQualitySettings>();
            quality->MainLightInGame = light;
            // The two masks differ, so a test can tell from the light's culling mask which shadow
            // state was applied.
            quality->ShadowOnLayerMask = 0b1011;
            quality->ShadowOffLayerMask = 0b0001;
            carControls = engine::GameObject::Create("CarControls")->AddComponent<FakeCarControls>();
        });
    }

    // Fires the same event as a click. An index outside the row throws instead of reading past its
    // end.
    static void Press(const ButtonToggleGroup& row, int index) { row.Options.at(static_cast<size_t>(index)).Bttn->onClick.Invoke(); }
    static std::vector<bool> Shown(const ButtonToggleGroup& row) {
        std::vector<bool> shown;
        for (const auto& option : row.Options) shown.push_back(option.ActiveImage->enabled());
        return shown;
    }
    float Mixer(const char* name) const {
        // A value no test expects, so a parameter that was not filled in cannot pass for a real
        // level.
        float value = 999.0f;
        mixer->GetFloat(name, value);
        return value;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics.Events()) names.push_back(e.name);
        return names;
    }
};

TEST_F(SettingsPanelTest, SetsItselfUpFromTheStoredValuesAtTheEndOfItsFirstFrame) {
    // Stored before Build, because the panel takes its starting state from the preferences. Music
    // is left out on purpose for the checks on its slider and mixer group.
    engine::PlayerPrefs::SetInt("SelectedLanguage", 1);
    engine::PlayerPrefs::SetFloat("MainVolume", GameSettings::LinearToDecibel(0.5f));
    engine::PlayerPrefs::SetFloat("SfxVolume", GameSettings::LinearToDecibel(0.25f));
    engine::PlayerPrefs::SetFloat("AmbientVolume", GameSettings::LinearToDecibel(0.1f));
    engine::PlayerPrefs::SetInt("Quality", 3);
    engine::PlayerPrefs::SetInt("CarControlType", 2);
    engine::PlayerPrefs::SetInt("IsDrifty", 1);
    Build("Gameplay", true);
    EXPECT_EQ(panel->Quality.SelectedOption, 0);  // not before the end of the frame
    Step();

    EXPECT_EQ(Shown(panel->Language), (std::vector<bool>{false, true}));
    EXPECT_EQ(panel->Quality.SelectedOption, 3);
    // The first button of this row means on and the second off, so a stored "off" lights the
    // second image.
    EXPECT_EQ(Shown(panel->Shadows), (std::vector<bool>{false, true}));  // stored off
    EXPECT_EQ(Shown(panel->CarControl), (std::vector<bool>{false, false, true}));
    // The driving style row is reversed in the same way: a stored IsDrifty of 1 selects option 0.
    EXPECT_EQ(Shown(panel->ManualGearToggle), (std::vector<bool>{true, false}));
    EXPECT_NEAR(panel->MainSoundSlider->value(), 0.5f, 1e-5f);
    EXPECT_NEAR(panel->SfxSlider->value(), 0.25f, 1e-5f);
    EXPECT_NEAR(panel->AmbientSlider->value(), 0.1f, 1e-5f);
    // Nothing is stored for music, so it reads as 0 dB, which is 1.0 on the slider. The slider
    // already stood there, so no change was raised and the mixer group keeps its -33.
    EXPECT_FLOAT_EQ(panel->MusicSlider->value(), 1.0f);

    // The sliders that moved wrote their value back and set the mixer; the others did not.
    EXPECT_NEAR(Mixer("Master"), -6.0206f, 1e-3f);
    // A quarter of full volume is 20 times log10(0.25), or about -12.0412 dB; the 0.1 used for
    // ambient gives -20.
    EXPECT_NEAR(Mixer("SFX"), -12.0412f, 1e-3f);
    EXPECT_NEAR(Mixer("Ambient"), -20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Mixer("Music"), -33.0f);
    EXPECT_NEAR(GameSettings::MainVolume(), -6.0206f, 1e-3f);
    EXPECT_TRUE(analytics.Events().empty());  // setting up a row raises nothing
    EXPECT_EQ(light->shadows, engine::LightShadows::None);
}

TEST_F(SettingsPanelTest, MainSliderKeepsTheAmbientGroupUnderTheScenesCeiling) {
    struct Case {
        const char* scene;
        float slider;
        float master;
        // The lower of the master level and the scene's ceiling, which is -5 dB in Gameplay and 0
        // dB in Main-Menu. With the slider at 1.0 in Gameplay, master is 0 and ambient is held at
        // -5; at 0.5, master is -6.0206, already below the ceiling, so ambient follows it.
        float ambient;
    } cases[] = {
        {"Gameplay", 1.0f, 0.0f, -5.0f}, {"Gameplay", 0.5f, -6.0206f, -6.0206f}, {"Gameplay", 0.0f, -80.0f, -80.0f},
        {"Main-Menu", 1.0f, 0.0f, 0.0f},  {"Main-Menu", 0.5f, -6.0206f, -6.0206f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scene << " " << c.slider);
        Build(c.scene, false);
        Step();
        // Moves the slider away first. It may already stand at the value under test, and setting
        // an equal value raises no change, so a row such as 1.0 would check nothing.
        panel->MainSoundSlider->set_value(0.3f);
        panel->MainSoundSlider->set_value(c.slider);
        EXPECT_NEAR(Mixer("Master"), c.master, 1e-3f);
        EXPECT_NEAR(Mixer("Ambient"), c.ambient, 1e-3f);
    }
}

TEST_F(SettingsPanelTest, QualityAndShadowRowsStoreAndApply) {
    Build("Gameplay", true);
    Step();
    // Shadows are off by default, and setting up the panel has already applied that to the light
    // along with the matching mask.
    EXPECT_EQ(light->shadows, engine::LightShadows::None);
    EXPECT_EQ(light->cullingMask, 0b0001);

    Press(panel->Quality, 4);
    EXPECT_EQ(GameSettings::Quality(), 4);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(Shown(panel->Quality), (std::vector<bool>{false, false, false, false, true, false}));
    Press(panel->Quality, 4);  // the selected one again: stored and logged again
    Press(panel->Shadows, 0);
    EXPECT_TRUE(GameSettings::ShadowsEnabled());
    EXPECT_EQ(light->shadows, engine::LightShadows::Soft);
    EXPECT_EQ(light->cullingMask, 0b1011);
    Press(panel->Shadows, 1);
    EXPECT_EQ(light->shadows, engine::LightShadows::None);
    // Four presses give four events in press order, which also shows that applying a setting to
    // the light or the quality level logs nothing more.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"settings_quality", "settings_quality", "settings_shadow",
                                                      "settings_shadow"}));
}

TEST_F(SettingsPanelTest, CarControlDrivingStyleAndLanguageRows) {
    Build("Gameplay", true);
    Step();
    Press(panel->CarControl, 1);
    EXPECT_EQ(GameSettings::CarController(), Ferro::CarControlType::Gyro);
    // One press restyles the controls once, and the setup before it did not restyle them at all.
    EXPECT_EQ(carControls->restyled, 1);
    // The row held in ManualGearToggle sets the driving style: option 0 is drift and option 1 is
    // normal, which selects the Simulator behaviour.
    Press(panel->ManualGearToggle, 0);
    EXPECT_TRUE(GameSettings::IsDrifty());
    EXPECT_EQ(engine::VehicleSettings::Instance().behaviorType, engine::VehicleBehaviorType::Drift);
    Press(panel->ManualGearToggle, 1);
    EXPECT_EQ(engine::VehicleSettings::Instance().behaviorType, engine::VehicleBehaviorType::Simulator);

    int languageChanges = 0;
    GameSettings::OnLanguageChange += [&] { ++languageChanges; };
    Press(panel->Language, 1);
    EXPECT_EQ(GameSettings::SelectedLanguage(), 1);
    EXPECT_EQ(languageChanges, 1);
    // The event is static while the listener holds a reference to a local counter, so it must be
    // cleared before the test returns.
    GameSettings::OnLanguageChange = nullptr;
}

TEST_F(SettingsPanelTest, ClosingLogsWhichScreenItWas) {
    // The events are not cleared between the two rounds, so the final comparison checks both names
    // and their order.
    for (const char* scene : {"Main-Menu", "Gameplay"}) {
        Build(scene, false);
        Step();
        panel->ExitSettingsButton->onClick.Invoke();
        EXPECT_FALSE(panel->SettingsPanelObject->activeSelf());
    }
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"btn_settings_main", "btn_settings_gameplay"}));
}

TEST_F(SettingsPanelTest, ExitLeavesForTheMainMenuAndDisconnectsFromARoom) {
    // Registered up front because the exit button loads this scene by name.
    engine::SceneManager::AddScene("Main-Menu", [] {});
    for (bool inRoom : {false, true}) {
        SCOPED_TRACE(inRoom);
        analytics.Clear();
        // The flag is static and the first round leaves it set, so without this reset the second
        // round's check would prove nothing.
        ZQ::Common::BlackFade::FadeOutOnSceneLoad = false;
        if (inRoom) {
            // Offline mode lets the room be created without a server. The exit button has to end
            // this connection as well, which the check after the press confirms.
            engine::NetworkClient::set_OfflineMode(true);
            engine::NetworkClient::CreateRoom("Corniche");
        }
        Build("Gameplay", true);
        Step();
        panel->ExitButton->onClick.Invoke();
        EXPECT_EQ(EventNames(), (std::vector<std::string>{inRoom ? "btn_exit_game_online" : "btn_exit_game"}));
        EXPECT_FALSE(engine::NetworkClient::IsConnected());
        EXPECT_TRUE(ZQ::Common::BlackFade::FadeOutOnSceneLoad);
        // Asks Instance() and not the object made by this Build, since the first loading screen is
        // kept across loads and later ones remove themselves.
        EXPECT_TRUE(LoadingScreen::Instance()->MainLoadingScreen->activeSelf());  // the run's one
        // The press only starts the departure; the scene has changed once a frame has passed.
        Step();
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main-Menu");
    }
}

}  // namespace
