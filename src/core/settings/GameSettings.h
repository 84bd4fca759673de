#pragma once
// The player's settings, each read from and written to its own key of the preference store
// (no cache). The setters the settings screen uses log an analytics event; the language
// setter also tells every translated text.
#include <string>

#include "core/common/Callbacks.h"
#include "platform/json/JsonRecord.h"

namespace Ferro {

enum class Language { English = 0, Arabic = 1 };
enum class GameQuality { Low = 1, Mid = 2, High = 5 };
enum class CarControlType { Buttons = 0, Gyro = 1, Steering = 2 };

class GameSettings {
public:
    // A Language value; a stored number that is no language reads as English.
    static int SelectedLanguage();
    static void set_SelectedLanguage(int value);

    // Volumes are stored in decibels; the setters take a linear slider value.
    static float MainVolume();
    static void set_MainVolume(float linear);
    static float SfxVolume();
    static void set_SfxVolume(float linear);
    static float MusicVolume();
    static void set_MusicVolume(float linear);
    static float AmbientVolume();
    static void set_AmbientVolume(float linear);

    // The engine quality level chosen on the settings screen.
    static int Quality();
    static void set_Quality(int value);
    static bool ShadowsEnabled();
    static void set_ShadowsEnabled(bool value);
    static CarControlType CarController();
    static void set_CarController(CarControlType value);
    static bool ManualGear();
    static void set_ManualGear(bool value);
    static bool IsDrifty();
    static void set_IsDrifty(bool value);

    // -80 dB for silence (0, and anything below it); otherwise 20 log10(linear).
    static float LinearToDecibel(float linear);
    static float DecibelToLinear(float dB);

    // Run after every language change, before its analytics event.
    static inline ZQ::VoidCallback OnLanguageChange;
};

// The settings as one record (defaults of a fresh install of the original design).
struct GameSettingsData {
    Language SelectedLanguage = Language::English;
    float MainVolume = 1.0f;
    float SfxVolume = 1.0f;
    float MusicVolume = 1.0f;
    GameQuality Quality = GameQuality::Mid;
    bool ShadowsEnabled = true;
    CarControlType CarController = CarControlType::Buttons;
    bool ManualGear = false;
    bool IsDrifty = false;
};
ENGINE_JSON_RECORD(GameSettingsData, SelectedLanguage, MainVolume, SfxVolume, MusicVolume, Quality, ShadowsEnabled,
                   CarController, ManualGear, IsDrifty)

}  // namespace Ferro
