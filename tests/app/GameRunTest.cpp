// Whole runs of the game executable on the virtual clock, each in its own data directory,
// checked through what it prints, what it stored and the analytics it wrote.
#include <filesystem>
#include <string>
#include <vector>

#include "core/profile/PlayerDataManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"
#include "platform/testing/GameProcess.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::testing::GameProcess;

namespace {
class GameRunTest : public engine::testing::EngineTest {
protected:
    GameProcess game{GAME_EXECUTABLE, TempDir() / "data"};

    // Runs the game with the script; returns its screens in order.
    std::vector<std::string> Run(const std::string& script, const std::vector<std::string>& extra = {}) {
        const GameProcess::Result result = game.Run(script, extra);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return GameProcess::Screens(result.out);
    }

    std::string Analytics() { return game.ReadFile("analytics.jsonl"); }

    // Reads the store the run left behind.
    template <class F>
    void WithStore(F&& f) {
        PlayerPrefs::Open((game.dataDir() / "prefs.sqlite").string());
        f();
        PlayerPrefs::Close();
    }

    // A profile whose story mission is finished, as a later run finds it.
    void StoryFinished() {
        WithStore([] {
            PlayerDataManager::LoadData();
            PlayerDataManager::Data->Progress.FinishedFirstCinematics = true;
            PlayerDataManager::SaveData();
        });
    }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

// The scripts wait for what they need: the language panel, the menu, a scene.
constexpr const char* kLanguagePanel = "when-visible \"Start-Up Canvas/LanguagePanel/ArabicBttn\"\n";
constexpr const char* kMenu = "when-visible \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n";

TEST_F(GameRunTest, FirstRunChoosesArabicThenTheStoryGameplayLoadsNoEarlierThanFiveSecondsLater) {
    const auto screens = Run(std::string(kLanguagePanel) +
                             "0 dump\n"
                             "0.5 click \"Start-Up Canvas/LanguagePanel/ArabicBttn\"\n"
                             "5.4 dump\n"
                             "when-scene Gameplay\n0 dump\n0 quit\n");
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_TRUE(Has(screens[0], "scene \"Start-Up\"")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "button \"Start-Up Canvas/LanguagePanel/ArabicBttn\" interactable"));
    EXPECT_TRUE(Has(screens[1], "scene \"Start-Up\"")) << screens[1];  // five seconds after the press
    EXPECT_TRUE(Has(screens[2], "scene \"Gameplay\"")) << screens[2];
    WithStore([] {
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage", -1), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("First-Run", -1), 0);
        EXPECT_TRUE(PlayerPrefs::HasKey("First-Run-Vid"));
    });
    EXPECT_TRUE(Has(Analytics(), R"({"event":"btn_select_language_firstopen","parameters":{"selected_language":"arabic"}})"));
}

TEST_F(GameRunTest, AnUnreadableProfileIsKeptAsideAndTheChainGoesOnAsAFirstRun) {
    WithStore([] { PlayerPrefs::SetString("PPR", "not a profile"); });
    game.ExpectLog(engine::LogType::Error,
                   "[PlayerDataManager]: An exception thrown while loading player profile, Exception: The stored text "
                   "is not valid Base64.");
    game.ExpectLog(engine::LogType::Warning, "[PlayerDataManager]: The unreadable profile was kept under \"PPR_Backup\".");
    const auto screens = Run(std::string(kLanguagePanel) + "0.5 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\n"
                             "when-scene Gameplay\n0 dump\n0 quit\n");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(Has(screens[0], "scene \"Gameplay\"")) << screens[0];
    WithStore([] { EXPECT_EQ(PlayerPrefs::GetString("PPR_Backup"), "not a profile"); });
}

TEST_F(GameRunTest, LaterRunWithTheStoryUnfinishedGoesStraightToGameplay) {
    Run(std::string(kLanguagePanel) + "0.5 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\nwhen-scene Gameplay\n0 quit\n");
    const auto screens = Run("when-scene Start-Up\n0.5 dump\nwhen-scene Gameplay\n0 dump\n0 quit\n");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_FALSE(Has(screens[0], "LanguagePanel")) << screens[0];
    EXPECT_TRUE(Has(screens[1], "scene \"Gameplay\"")) << screens[1];
    WithStore([] { EXPECT_EQ(PlayerPrefs::GetInt("First-Run", -1), 0); });
}

TEST_F(GameRunTest, StoryFinishedLandsOnTheMenuWhoseFreePlayLoadsGameplay) {
    StoryFinished();
    // The loading overlay covers the menu after the first press.
    game.ExpectLog(engine::LogType::Warning, "script line 5: nothing to click at 'Main-Menu Canvas/MainScreen/FreePlayBttn'");
    const auto screens = Run(std::string(kMenu) +
                             "0 dump\n"
                             "0.1 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                             "0.5 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
                             "0.55 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
                             "when-scene Gameplay\n0 dump\n0 quit\n");
    ASSERT_EQ(screens.size(), 2u);
    const std::string& menu = screens[0];
    EXPECT_TRUE(Has(menu, "scene \"Main-Menu\"")) << menu;
    EXPECT_TRUE(Has(menu, "button \"Main-Menu Canvas/MainScreen/FreePlayBttn\" interactable")) << menu;
    EXPECT_TRUE(Has(menu, "button \"Main-Menu Canvas/MainScreen/MultiplayerBttn\" interactable")) << menu;
    EXPECT_TRUE(Has(menu, "text \"Main-Menu Canvas/MainScreen/FreePlayBttn/Label\": Free Play")) << menu;
    EXPECT_TRUE(Has(screens[1], "scene \"Gameplay\"")) << screens[1];
    const std::string events = Analytics();
    EXPECT_TRUE(Has(events, R"({"event":"free_play_freeroam","parameters":{}})")) << events;
    EXPECT_EQ(events.find("free_play_freeroam"), events.rfind("free_play_freeroam"));  // the second press did nothing
}

TEST_F(GameRunTest, BackWorksOnTheMenuAndOpensTheQuitPopupWhenNothingIsOpen) {
    StoryFinished();
    const auto screens = Run(std::string(kMenu) +
                             "0 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                             "0.2 key Escape\n"
                             "when-visible \"Popups Canvas/UIContainer/Panel/Title\"\n0 dump\n0 quit\n");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(Has(screens[0], "text \"Popups Canvas/UIContainer/Panel/Title\": Quit Game!")) << screens[0];
}

TEST_F(GameRunTest, MenuSettingsSwitchTheLanguageForEveryLabel) {
    StoryFinished();
    const auto screens = Run(std::string(kMenu) +
                             "0 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                             "0.5 click \"Main-Menu Canvas/MainScreen/SettingsBttn\"\n"
                             "when-visible \"Settings Canvas/SettingsPanelObject/LanguageRow/Arabic\"\n"
                             "0.5 click \"Settings Canvas/SettingsPanelObject/LanguageRow/Arabic\"\n"
                             "1 click \"Settings Canvas/SettingsPanelObject/ExitSettingsButton\"\n"
                             "1.5 dump\n1.5 quit\n");
    ASSERT_EQ(screens.size(), 1u);
    const std::string& menu = screens[0];
    EXPECT_TRUE(Has(menu, "text \"Main-Menu Canvas/MainScreen/FreePlayBttn/Label\": اللعب الحر")) << menu;
    EXPECT_FALSE(Has(menu, "SettingsPanelObject")) << menu;
    WithStore([] { EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage", -1), 1); });
    EXPECT_TRUE(Has(Analytics(), R"({"event":"btn_settings_main","parameters":{}})"));
}

TEST_F(GameRunTest, RatingPopupAsksOnTheFirstMenuVisitThenEveryThirdAfterACancel) {
    StoryFinished();
    const std::string cancel =
        "when-visible \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n0.5 dump\n"
        "0.6 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n0.7 quit\n";
    const std::vector<bool> expected = {true, false, false, true};
    std::vector<bool> asked;
    for (bool asks : expected) {
        if (!asks)
            game.ExpectLog(engine::LogType::Warning,
                           "script line 3: nothing to click at 'Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn'");
        const auto screens = Run(cancel);
        asked.push_back(!screens.empty() && Has(screens[0], "RateUs/PopUpRoot/Panel/SubmitBttn"));
    }
    EXPECT_EQ(asked, expected);
}

TEST_F(GameRunTest, BackOnTheStartUpScreenOpensTheQuitPopupWhoseYesQuits) {
    const GameProcess::Result result = game.Run(std::string(kLanguagePanel) +
                                                "0.5 key Escape\n"
                                                "when-visible \"Popups Canvas/UIContainer/Panel/Title\"\n0 dump\n"
                                                "0.5 click \"Popups Canvas/UIContainer/Panel/TwoBttnsGroup/OkBttn\"\n"
                                                "30 dump\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const auto screens = GameProcess::Screens(result.out);
    ASSERT_EQ(screens.size(), 1u) << result.out;  // the game quit at the press
    EXPECT_TRUE(Has(screens[0], "text \"Popups Canvas/UIContainer/Panel/Title\": Quit Game!")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "text \"Popups Canvas/UIContainer/Panel/TwoBttnsGroup/OkBttn/Text\": Yes")) << screens[0];
}

TEST_F(GameRunTest, TypedTextGoesIntoTheFocusedInputFieldAndShowsOnScreen) {
    StoryFinished();
    game.ExpectLog(engine::LogType::Warning, "script line 3: no focused input field to type 'lost' into");
    const auto screens = Run(std::string(kMenu) +
                             "0.5 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                             "0.6 type lost\n"
                             "when-visible \"Main-Menu Canvas/EnterUsernamePopup/Input\"\n"
                             "0 click \"Main-Menu Canvas/EnterUsernamePopup/Input\"\n"
                             "0.1 type \"Ali B\"\n"
                             "0.2 dump\n0.3 quit\n");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(Has(screens[0], "input \"Main-Menu Canvas/EnterUsernamePopup/Input\" focused: Ali B\n")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "button \"Main-Menu Canvas/EnterUsernamePopup/Submit\" interactable")) << screens[0];
}

TEST_F(GameRunTest, AWaitThatNeverHoldsEndsTheRunAsFailed) {
    game.ExpectLog(engine::LogType::Error, "script line 2: waited 60 s for the scene \"Nowhere\"");
    const GameProcess::Result result = game.Run("1 dump\nwhen-scene Nowhere\n0 dump\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(GameProcess::Screens(result.out).size(), 1u) << result.out;
}


// Tests run headless whatever display there is: asked screenshots are not taken, and the log
// says so instead of the run passing for one that made them.
TEST_F(GameRunTest, HeadlessRunsSayTheyTakeNoScreenshots) {
    const fs::path shot = TempDir() / "shot.png", scripted = TempDir() / "scripted.png";
    game.ExpectLog(engine::LogType::Warning, "game: no window, so no screenshots are taken");
    game.ExpectLog(engine::LogType::Warning, "script line 1: no window, so no screenshot '" + scripted.string() + "'");
    Run("1 screenshot \"" + scripted.string() + "\"\n2 quit\n", {"--screenshot", "1:" + shot.string()});
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_FALSE(fs::exists(scripted));
}
