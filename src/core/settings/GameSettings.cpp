/*
 * Reads each setting from the preference store on demand and writes it straight there, so a
 * changed value is what the next read returns. Volumes change unit on the way: a setter takes a
 * linear slider value and stores decibels, which the getter returns unconverted. The language,
 * quality, shadow, car control, gear and driving style setters store first and then log an event
 * with a readable value. The language setter runs OnLanguageChange between those two steps.
 */
#include "core/settings/GameSettings.h"

#include <cmath>

#include "platform/core/StaticState.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PlayerPrefs.h"

namespace Ferro {
namespace {

using engine::PlayerPrefs;

constexpr float SilenceDecibels = -80.0f;

std::string LanguageName(int value) {
    switch (value) {
        case static_cast<int>(Language::English): return "English";
        case static_cast<int>(Language::Arabic): return "Arabic";
        default: return std::to_string(value);
    }
}

// The levels are not consecutive: 5 gives "High", while 3 or 4 has no name and is logged as its
// digits.
std::string QualityName(int value) {
    switch (value) {
        case static_cast<int>(GameQuality::Low): return "Low";
        case static_cast<int>(GameQuality::Mid): return "Mid";
        case static_cast<int>(GameQuality::High): return "High";
        default: return std::to_string(value);
    }
}

// The switch has no default: a value cast from an unlisted number, such as 9, leaves it and is
// logged as digits.
std::string CarControlName(CarControlType value) {
    switch (value) {
        case CarControlType::Buttons: return "Buttons";
        case CarControlType::Gyro: return "Gyro";
        case CarControlType::Steering: return "Steering";
    }
    return std::to_string(static_cast<int>(value));
}

const char* BoolName(bool value) { return value ? "True" : "False"; }

// An absent key reads as false, and so does a stored number other than 1.
bool GetBool(const char* key) { return PlayerPrefs::GetInt(key, 0) == 1; }
void SetBool(const char* key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

}  // namespace

int GameSettings::SelectedLanguage() {
    int stored = PlayerPrefs::GetInt("SelectedLanguage", 0);
    return stored == static_cast<int>(Language::Arabic) ? stored : static_cast<int>(Language::English);
}

void GameSettings::set_SelectedLanguage(int value) {
    // Stored before the callback runs, so that a listener which asks SelectedLanguage gets the new
    // language.
    PlayerPrefs::SetInt("SelectedLanguage", value);
    OnLanguageChange();
    engine::Analytics::LogEvent("settings_selected_language", {{"language", LanguageName(value)}});
}

// An absent key gives 0 dB, which is full volume, as DecibelToLinear(0) is 1. Getter and setter
// use different units, so a value read here must pass through DecibelToLinear before it can go
// back into the setter.
float GameSettings::MainVolume() { return PlayerPrefs::GetFloat("MainVolume", 0.0f); }
void GameSettings::set_MainVolume(float linear) { PlayerPrefs::SetFloat("MainVolume", LinearToDecibel(linear)); }
float GameSettings::SfxVolume() { return PlayerPrefs::GetFloat("SfxVolume", 0.0f); }
void GameSettings::set_SfxVolume(float linear) { PlayerPrefs::SetFloat("SfxVolume", LinearToDecibel(linear)); }
float GameSettings::MusicVolume() { return PlayerPrefs::GetFloat("MusicVolume", 0.0f); }
void GameSettings::set_MusicVolume(float linear) { PlayerPrefs::SetFloat("MusicVolume", LinearToDecibel(linear)); }
float GameSettings::AmbientVolume() { return PlayerPrefs::GetFloat("AmbientVolume", 0.0f); }
void GameSettings::set_AmbientVolume(float linear) {
    PlayerPrefs::SetFloat("AmbientVolume", LinearToDecibel(linear));
}

int GameSettings::Quality() { return PlayerPrefs::GetInt("Quality", 1); }

void GameSettings::set_Quality(int value) {
    PlayerPrefs::SetInt("Quality", value);
    engine::Analytics::LogEvent("settings_quality", {{"quality", QualityName(value)}});
}

bool GameSettings::ShadowsEnabled() { return GetBool("ShadowsEnabled"); }

void GameSettings::set_ShadowsEnabled(bool value) {
    SetBool("ShadowsEnabled", value);
    engine::Analytics::LogEvent("settings_shadow", {{"enabled", BoolName(value)}});
}

CarControlType GameSettings::CarController() {
    return static_cast<CarControlType>(PlayerPrefs::GetInt("CarControlType", static_cast<int>(CarControlType::Buttons)));
}

void GameSettings::set_CarController(CarControlType value) {
    PlayerPrefs::SetInt("CarControlType", static_cast<int>(value));
    engine::Analytics::LogEvent("settings_car_control", {{"type", CarControlName(value)}});
}

bool GameSettings::ManualGear() { return GetBool("ManualGear"); }

void GameSettings::set_ManualGear(bool value) {
    SetBool("ManualGear", value);
    engine::Analytics::LogEvent("settings_gear", {{"is_manual", BoolName(value)}});
}

bool GameSettings::IsDrifty() { return GetBool("IsDrifty"); }

void GameSettings::set_IsDrifty(bool value) {
    SetBool("IsDrifty", value);
    engine::Analytics::LogEvent("settings_driving_style", {{"style", value ? "drift" : "normal"}});
}

float GameSettings::LinearToDecibel(float linear) {
    // A slider never goes below 0, but a negative or NaN value must not become a NaN volume.
    if (!(linear > 0.0f)) return SilenceDecibels;
    // Linear 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB; a value above 1 gives a positive
    // result.
    return 20.0f * std::log10(linear);
}

// Undoes LinearToDecibel except at silence: -80 dB gives 0.0001 and not 0, and converting that
// again gives -80.
float GameSettings::DecibelToLinear(float dB) { return std::pow(10.0f, dB / 20.0f); }

}  // namespace Ferro

namespace {
// The constant exists for its initializer, which registers the reset during static initialization.
// The callback is static and would otherwise keep its listeners across a reset.
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    Ferro::GameSettings::OnLanguageChange = nullptr;
});
}  // namespace
