/*
 * Checks how GameSettings maps typed settings to PlayerPrefs keys and to analytics events. Setters
 * write a key and, except for the volumes, log one event; getters read the key back and replace
 * missing or unknown values with defaults. The store lives in memory and is opened and closed by
 * the fixture, so no test depends on values saved by another. Volumes are set as linear values but
 * stored and read in decibels.
 */
#include <cmath>
#include <functional>

#include "core/settings/GameSettings.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"

namespace Ferro {
namespace {

using engine::AnalyticsEvent;
using engine::PlayerPrefs;

class GameSettingsTest : public engine::testing::EngineTest {
protected:
    // Opened in the constructor so the store is ready before a test body touches any setting, and
    // closed in the destructor.
    GameSettingsTest() { PlayerPrefs::OpenInMemory(); }
    ~GameSettingsTest() override { PlayerPrefs::Close(); }
    engine::AnalyticsRecorder analytics;
};

TEST_F(GameSettingsTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(GameSettings::SelectedLanguage(), static_cast<int>(Language::English));
    for (float volume : {GameSettings::MainVolume(), GameSettings::SfxVolume(), GameSettings::MusicVolume(),
                         GameSettings::AmbientVolume()}) {
        // These are decibels, so a default of 0 means full volume, not silence.
        EXPECT_EQ(volume, 0.0f);
    }
    EXPECT_EQ(GameSettings::Quality(), 1);
    EXPECT_FALSE(GameSettings::ShadowsEnabled());
    EXPECT_EQ(GameSettings::CarController(), CarControlType::Buttons);
    EXPECT_FALSE(GameSettings::ManualGear());
    EXPECT_FALSE(GameSettings::IsDrifty());
}

TEST_F(GameSettingsTest, SettersStoreTheirKeyAndLogTheirEvent) {
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* key;
        int stored;
        AnalyticsEvent event;
    };
    // The text in an event is not always the stored number: quality 2 is stored as 2 but logged as
    // "Mid", while 0 has no name and is logged as "0".
    const Case cases[] = {
        {"language", [] { GameSettings::set_SelectedLanguage(1); }, "SelectedLanguage", 1,
         {"settings_selected_language", {{"language", "Arabic"}}}},
        {"language English", [] { GameSettings::set_SelectedLanguage(0); }, "SelectedLanguage", 0,
         {"settings_selected_language", {{"language", "English"}}}},
        {"quality low", [] { GameSettings::set_Quality(1); }, "Quality", 1, {"settings_quality", {{"quality", "Low"}}}},
        {"quality mid", [] { GameSettings::set_Quality(2); }, "Quality", 2, {"settings_quality", {{"quality", "Mid"}}}},
        {"quality high", [] { GameSettings::set_Quality(5); }, "Quality", 5, {"settings_quality", {{"quality", "High"}}}},
        {"quality unnamed", [] { GameSettings::set_Quality(0); }, "Quality", 0, {"settings_quality", {{"quality", "0"}}}},
        {"shadows on", [] { GameSettings::set_ShadowsEnabled(true); }, "ShadowsEnabled", 1,
         {"settings_shadow", {{"enabled", "True"}}}},
        {"shadows off", [] { GameSettings::set_ShadowsEnabled(false); }, "ShadowsEnabled", 0,
         {"settings_shadow", {{"enabled", "False"}}}},
        {"gyro", [] { GameSettings::set_CarController(CarControlType::Gyro); }, "CarControlType", 1,
         {"settings_car_control", {{"type", "Gyro"}}}},
        {"steering", [] { GameSettings::set_CarController(CarControlType::Steering); }, "CarControlType", 2,
         {"settings_car_control", {{"type", "Steering"}}}},
        {"manual gear", [] { GameSettings::set_ManualGear(true); }, "ManualGear", 1,
         {"settings_gear", {{"is_manual", "True"}}}},
        {"drift", [] { GameSettings::set_IsDrifty(true); }, "IsDrifty", 1,
         {"settings_driving_style", {{"style", "drift"}}}},
        {"normal", [] { GameSettings::set_IsDrifty(false); }, "IsDrifty", 0,
         {"settings_driving_style", {{"style", "normal"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the events of earlier rows lets the comparison below demand exactly one event
        // from this setter.
        analytics.Clear();
        c.set();
        // The fallback of -99 is stored by no row, so a setter that wrote nothing cannot pass for
        // one that stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -99), c.stored);
        EXPECT_EQ(analytics.Events(), std::vector<AnalyticsEvent>{c.event});
    }
    // The store is kept between rows, so the getters now return what the last setter for each key
    // left there.
    EXPECT_EQ(GameSettings::CarController(), CarControlType::Steering);
    EXPECT_TRUE(GameSettings::ManualGear());
}

TEST_F(GameSettingsTest, VolumesAreStoredInDecibels) {
    struct Case {
        float linear;
        float decibels;
    };
    // Decibels are 20 times the base-10 logarithm of the linear value, so 0.5 gives about -6.0206.
    // Zero would give minus infinity, and negative numbers or NaN have no usable result, so these
    // all end at the floor of -80.
    for (Case c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.0f, -80.0f}, Case{-0.25f, -80.0f},
                   Case{std::nanf(""), -80.0f}}) {
        SCOPED_TRACE(c.linear);
        GameSettings::set_MusicVolume(c.linear);
        EXPECT_NEAR(GameSettings::MusicVolume(), c.decibels, 1e-4f);
        EXPECT_FALSE(std::isnan(PlayerPrefs::GetFloat("MusicVolume")));
    }
    GameSettings::set_MainVolume(0.0f);
    // The floor makes the round trip lossy: 10 to the power of -80/20 is 0.0001, so silence does
    // not come back as zero.
    EXPECT_NEAR(GameSettings::DecibelToLinear(GameSettings::MainVolume()), 0.0001f, 1e-9f) << "silence reads back as 0.0001";
    EXPECT_FALSE(PlayerPrefs::HasKey("SfxVolume")) << "each volume has its own key";
    GameSettings::set_SfxVolume(0.5f);
    GameSettings::set_AmbientVolume(1.0f);
    // Setting the effects and ambient volumes afterwards must leave the main volume at its floor.
    EXPECT_EQ(GameSettings::MainVolume(), -80.0f);
    EXPECT_TRUE(analytics.Events().empty()) << "volume setters log nothing";
}

TEST_F(GameSettingsTest, StoredValuesOutsideTheirMeaningReadSafely) {
    PlayerPrefs::SetInt("ShadowsEnabled", 2);
    PlayerPrefs::SetInt("ManualGear", -1);
    EXPECT_FALSE(GameSettings::ShadowsEnabled()) << "only 1 is true";
    EXPECT_FALSE(GameSettings::ManualGear());
    // Only 0 and 1 stand for known languages here, so any other stored number reads as English.
    for (int stored : {2, -1, 99}) {
        PlayerPrefs::SetInt("SelectedLanguage", stored);
        EXPECT_EQ(GameSettings::SelectedLanguage(), static_cast<int>(Language::English)) << stored;
    }
    PlayerPrefs::SetInt("SelectedLanguage", 1);
    EXPECT_EQ(GameSettings::SelectedLanguage(), static_cast<int>(Language::Arabic));
}

TEST_F(GameSettingsTest, EveryLanguageSetRaisesTheChangeBeforeItsEvent) {
    std::vector<std::size_t> eventsSeenByListener;
    // Records how many events exist at the moment of the change. The first call sees 0 and the
    // second sees 1, which shows that the change is raised before its own event is logged.
    auto listener = [&] { eventsSeenByListener.push_back(analytics.Events().size()); };
    GameSettings::OnLanguageChange += listener;
    GameSettings::set_SelectedLanguage(1);
    GameSettings::set_SelectedLanguage(1);
    EXPECT_EQ(eventsSeenByListener, (std::vector<std::size_t>{0, 1})) << "raised for the same value too, before the event";
    EXPECT_EQ(analytics.Events().size(), 2u);
}

}  // namespace
}  // namespace Ferro
