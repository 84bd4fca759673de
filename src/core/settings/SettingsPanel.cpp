/*
 * Connects the rows and sliders of the settings screen to the stored settings. Set-up waits for
 * the end of the frame, then shows the stored values in the controls and attaches the handlers.
 * The volume, quality, shadow and driving style handlers write through GameSettings first and then
 * read the value back to apply it, so the mixer gets converted decibels and not the slider
 * position. Other objects are reached through the static OnShadowChange, the ICarControls found in
 * the scene and the shared VehicleSettings.
 */
#include "core/settings/SettingsPanel.h"

#include <algorithm>

#include "core/contracts/ICarControls.h"
#include "core/screens/BlackFade.h"
#include "core/screens/LoadingScreen.h"
#include "core/settings/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/net/NetworkClient.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/sdk/Analytics.h"

using Ferro::GameSettings;

namespace {
// Equals the level GameSettings stores for a silent slider, so the clamp below leaves silence
// unchanged.
constexpr float kMinDecibels = -80.0f;
constexpr float kMenuAmbientCeiling = 20.0f;
constexpr float kGameplayAmbientCeiling = -5.0f;
}  // namespace

void SettingsPanel::Awake() { StartCoroutine(SetUpAtEndOfFrame()); }

engine::Coroutine SettingsPanel::SetUpAtEndOfFrame() {
    // Every component of the scene exists by the end of the frame that created the panel.
    co_await engine::WaitForEndOfFrame{};
    // Init only marks the option and raises nothing, so showing the stored language neither stores
    // nor logs it again. The other rows rely on the same.
    Language.Init(GameSettings::SelectedLanguage());
    Language.OnValueChanged += engine::Bind(this, &SettingsPanel::OnLanguage);

    // On each slider the listener goes on before the value is set, so a change raised by set_value
    // reaches the handler and the mixer too. The stored decibels are turned back into a slider
    // position: -20 dB puts the slider at 0.1.
    MainSoundSlider->onValueChanged.AddListener(engine::Bind(this, &SettingsPanel::OnMainVolume));
    MainSoundSlider->set_value(GameSettings::DecibelToLinear(GameSettings::MainVolume()));
    SfxSlider->onValueChanged.AddListener(engine::Bind(this, &SettingsPanel::OnSfxVolume));
    SfxSlider->set_value(GameSettings::DecibelToLinear(GameSettings::SfxVolume()));
    MusicSlider->onValueChanged.AddListener(engine::Bind(this, &SettingsPanel::OnMusicVolume));
    MusicSlider->set_value(GameSettings::DecibelToLinear(GameSettings::MusicVolume()));
    AmbientSlider->onValueChanged.AddListener(engine::Bind(this, &SettingsPanel::OnAmbientVolume));
    AmbientSlider->set_value(GameSettings::DecibelToLinear(GameSettings::AmbientVolume()));

    // The stored level is used directly as the option index, so the default of 1 marks the second
    // button.
    Quality.Init(GameSettings::Quality());
    Quality.OnValueChanged += engine::Bind(this, &SettingsPanel::OnQuality);
    // The "on" button comes first in the row, so true maps to option 0; OnShadows turns it round
    // again with index == 0.
    Shadows.Init(GameSettings::ShadowsEnabled() ? 0 : 1);
    Shadows.OnValueChanged += engine::Bind(this, &SettingsPanel::OnShadows);
    CarControl.Init(static_cast<int>(GameSettings::CarController()));
    CarControl.OnValueChanged += engine::Bind(this, &SettingsPanel::OnCarControl);
    // This row shows IsDrifty, not the ManualGear setting.
    ManualGearToggle.Init(GameSettings::IsDrifty() ? 0 : 1);
    ManualGearToggle.OnValueChanged += engine::Bind(this, &SettingsPanel::OnDrivingStyle);

    if (ExitButton) ExitButton->onClick.AddListener(engine::Bind(this, &SettingsPanel::ExitGame));
    ExitSettingsPanel();
}

// Each call adds another listener, so a second call would make one press run Close twice.
void SettingsPanel::ExitSettingsPanel() { ExitSettingsButton->onClick.AddListener(engine::Bind(this, &SettingsPanel::Close)); }

void SettingsPanel::SetMixer(const char* parameter, float decibels) { MainAudioMixer->SetFloat(parameter, decibels); }

void SettingsPanel::OnLanguage(int index) { GameSettings::set_SelectedLanguage(index); }

void SettingsPanel::OnMainVolume(float value) {
    GameSettings::set_MainVolume(value);
    SetMixer("Master", GameSettings::MainVolume());
    const bool inMenu = engine::SceneManager::GetActiveScene().name() == "Main-Menu";
    // The ceiling depends on the active scene: a main volume of 0 dB sets "Ambient" to 0 in
    // "Main-Menu" but to -5 elsewhere, while -20 dB passes unchanged in both.
    SetMixer("Ambient",
             std::clamp(GameSettings::MainVolume(), kMinDecibels, inMenu ? kMenuAmbientCeiling : kGameplayAmbientCeiling));
}

void SettingsPanel::OnSfxVolume(float value) {
    GameSettings::set_SfxVolume(value);
    SetMixer("SFX", GameSettings::SfxVolume());
}

void SettingsPanel::OnMusicVolume(float value) {
    GameSettings::set_MusicVolume(value);
    SetMixer("Music", GameSettings::MusicVolume());
}

void SettingsPanel::OnAmbientVolume(float value) {
    GameSettings::set_AmbientVolume(value);
    SetMixer("Ambient", GameSettings::AmbientVolume());
}

void SettingsPanel::OnQuality(int index) {
    GameSettings::set_Quality(index);
    engine::QualitySettings::SetQualityLevel(GameSettings::Quality(), true);
}

void SettingsPanel::OnShadows(int index) {
    GameSettings::set_ShadowsEnabled(index == 0);
    // The setting is already stored here, so an InGameQualitySettings created later picks it up in
    // its Awake even when nobody is listening now.
    if (OnShadowChange) OnShadowChange(GameSettings::ShadowsEnabled());
}

void SettingsPanel::OnCarControl(int index) {
    // The cast needs the buttons in the order of the enum values.
    GameSettings::set_CarController(static_cast<Ferro::CarControlType>(index));
    // A scene may hold no car controls; the choice is then only stored.
    if (auto* controls = engine::Object::FindObjectOfType<ICarControls>()) controls->UpdateInputStyle();
}

void SettingsPanel::OnDrivingStyle(int index) {
    GameSettings::set_IsDrifty(index == 0);
    engine::VehicleSettings::Instance().behaviorType =
        GameSettings::IsDrifty() ? engine::VehicleBehaviorType::Drift : engine::VehicleBehaviorType::Simulator;
}

void SettingsPanel::Close() {
    SettingsPanelObject->SetActive(false);
    // Any scene name containing "Main" counts as the menu and logs "btn_settings_main"; other
    // names log "btn_settings_gameplay".
    const bool inMenu = gameObject()->scene().name().find("Main") != std::string::npos;
    engine::Analytics::LogEvent(std::string("btn_settings_") + (inMenu ? "main" : "gameplay"));
}

void SettingsPanel::ExitGame() {
    if (engine::NetworkClient::InRoom()) {
        engine::NetworkClient::Disconnect();
        engine::Analytics::LogEvent("btn_exit_game_online");
    } else {
        engine::Analytics::LogEvent("btn_exit_game");
    }
    // Set before the load starts, since the flag concerns the scene that is about to load.
    ZQ::Common::BlackFade::FadeOutOnSceneLoad = true;
    LoadingScreen::ShowLoading();
    engine::SceneManager::LoadScene("Main-Menu");
}

namespace {
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    SettingsPanel::OnShadowChange = nullptr;
    SettingsPanel::ShadowsOnValueChanged = nullptr;
});
}  // namespace
