#pragma once
// The settings screen of the main menu and the gameplay scene: every control writes its stored
// setting and applies it at once (mixer volumes, quality level, shadows, car controls, driving
// style, language). In the gameplay scene an exit button leaves for the main menu.
#include "core/common/Callbacks.h"
#include "core/settings/ButtonToggleGroup.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

class SettingsPanel : public engine::MonoBehaviour {
public:
    using OnShadowStatsChange = engine::Action<bool>;
    // Raised with the new shadow state when the shadow row changes.
    static inline OnShadowStatsChange OnShadowChange;
    // Kept for scene data; the shadow row raises OnShadowChange.
    static inline ZQ::VoidCallback ShadowsOnValueChanged;

    engine::Ref<engine::AudioMixer> MainAudioMixer;
    engine::Ref<engine::GameObject> SettingsPanelObject;
    // Kept for scene data: the panel's scroll view, which the panel itself does not move.
    engine::Ref<engine::ScrollRect> ContentScroll;
    Ferro::UI::ButtonToggleGroup Language;  // English 0, Arabic 1
    engine::Ref<engine::Slider> MainSoundSlider;
    engine::Ref<engine::Slider> SfxSlider;
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> AmbientSlider;
    Ferro::UI::ButtonToggleGroup Quality;          // index = engine quality level
    Ferro::UI::ButtonToggleGroup Shadows;          // 0 on, any other off
    Ferro::UI::ButtonToggleGroup CarControl;       // Buttons 0, Gyro 1, Steering 2
    Ferro::UI::ButtonToggleGroup ManualGearToggle;  // the driving style: 0 drift, any other normal
    engine::Ref<engine::Button> ExitButton;        // may be absent (main menu)
    engine::Ref<engine::Button> ExitSettingsButton;
    // Kept for scene data (seconds); leaving the game loads the main menu at once.
    float MinimumLoadTime = 5.0f;

    // Wires the close button.
    void ExitSettingsPanel();

    void Awake() override;

private:
    engine::Coroutine SetUpAtEndOfFrame();
    void OnLanguage(int index);
    void OnMainVolume(float value);
    void OnSfxVolume(float value);
    void OnMusicVolume(float value);
    void OnAmbientVolume(float value);
    void OnQuality(int index);
    void OnShadows(int index);
    void OnCarControl(int index);
    void OnDrivingStyle(int index);
    void Close();
    void ExitGame();
    void SetMixer(const char* parameter, float decibels);
};
