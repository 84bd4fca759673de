// Whole runs of the game executable on the virtual clock, each in its own data directory,
// checked through what it prints, what it stored and the analytics it wrote.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/PlayerDataManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {
class GameRunTest : public engine::testing::EngineTest {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("zq-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game with the script; returns what it printed.
    std::string Run(const std::string& script, const std::string& extra = "") {
        const fs::path scriptFile = dir / "script.txt";
        std::ofstream(scriptFile) << script;
        const std::string command = std::string(GAME_EXECUTABLE) + " --fast --data-dir '" + (dir / "data").string() +
                                    "' --script '" + scriptFile.string() + "' " + extra + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << out;
        return out;
    }

    // The printout made at time t ("== screen at T s ...") up to the next one.
    static std::string ScreenAt(const std::string& out, const std::string& t) {
        const std::string head = "== screen at " + t + " s";
        size_t start = out.find(head);
        if (start == std::string::npos) return "(no screen at " + t + ")";
        size_t end = out.find("== screen", start + head.size());
        return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }

    std::string Analytics() {
        std::ifstream in(dir / "data" / "analytics.jsonl");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::string GameLog() {
        std::ifstream in(dir / "data" / "game.log");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Reads the store the run left behind.
    template <class F>
    void WithStore(F&& f) {
        PlayerPrefs::Open((dir / "data" / "prefs.sqlite").string());
        f();
        PlayerPrefs::Close();
    }

    // A profile whose story mission is finished, as a later run finds it.
    void StoryFinished() {
        fs::create_directories(dir / "data");
        WithStore([] {
            PlayerDataManager::LoadData();
            PlayerDataManager::Data->Progress.FinishedFirstCinematics = true;
            PlayerDataManager::SaveData();
        });
    }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

TEST_F(GameRunTest, FirstRunChoosesArabicThenTheStoryGameplayLoadsNoEarlierThanFiveSecondsLater) {
    const std::string out = Run(
        "7.5 dump\n"
        "8 click \"Start-Up Canvas/LanguagePanel/ArabicBttn\"\n"
        "12.95 dump\n"
        "20 dump\n"
        "20.1 quit\n");
    EXPECT_TRUE(Has(ScreenAt(out, "7.50"), "scene \"Start-Up\"")) << out;
    EXPECT_TRUE(Has(ScreenAt(out, "7.50"), "button \"Start-Up Canvas/LanguagePanel/ArabicBttn\" interactable"));
    EXPECT_TRUE(Has(ScreenAt(out, "12.97"), "scene \"Start-Up\"")) << out;  // five seconds after the press
    EXPECT_TRUE(Has(ScreenAt(out, "20.00"), "scene \"Gameplay\"")) << out;
    WithStore([] {
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage", -1), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("First-Run", -1), 0);
        EXPECT_TRUE(PlayerPrefs::HasKey("First-Run-Vid"));
    });
    EXPECT_TRUE(Has(Analytics(), R"({"event":"btn_select_language_firstopen","parameters":{"selected_language":"arabic"}})"));
}

TEST_F(GameRunTest, RapidLanguagePressesMakeOneChoiceOneEventAndOneLoad) {
    const std::string out = Run(
        "8 click \"Start-Up Canvas/LanguagePanel/ArabicBttn\"\n"
        "8.05 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\n"
        "8.1 click \"Start-Up Canvas/LanguagePanel/ArabicBttn\"\n"
        "20 dump\n"
        "20.1 quit\n");
    EXPECT_TRUE(Has(ScreenAt(out, "20.00"), "scene \"Gameplay\"")) << out;
    WithStore([] { EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage", -1), 1); });
    const std::string events = Analytics();
    EXPECT_EQ(events,
              "{\"event\":\"settings_selected_language\",\"parameters\":{\"language\":\"Arabic\"}}\n"
              "{\"event\":\"btn_select_language_firstopen\",\"parameters\":{\"selected_language\":\"arabic\"}}\n");
}

TEST_F(GameRunTest, AnUnreadableProfileIsKeptAsideAndTheChainGoesOnAsAFirstRun) {
    fs::create_directories(dir / "data");
    WithStore([] { PlayerPrefs::SetString("PPR", "not a profile"); });
    const std::string out = Run("8 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\n20 dump\n20.1 quit\n");
    EXPECT_TRUE(Has(ScreenAt(out, "20.00"), "scene \"Gameplay\"")) << out;
    WithStore([] { EXPECT_EQ(PlayerPrefs::GetString("PPR_Backup"), "not a profile"); });
}

TEST_F(GameRunTest, LaterRunWithTheStoryUnfinishedGoesStraightToGameplay) {
    Run("8 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\n20 quit\n");
    const std::string out = Run("7 dump\n14 dump\n14.1 quit\n");
    EXPECT_FALSE(Has(ScreenAt(out, "7.00"), "LanguagePanel")) << out;
    EXPECT_TRUE(Has(ScreenAt(out, "14.00"), "scene \"Gameplay\"")) << out;
    WithStore([] { EXPECT_EQ(PlayerPrefs::GetInt("First-Run", -1), 0); });
}

TEST_F(GameRunTest, StoryFinishedLandsOnTheMenuWhoseFreePlayLoadsGameplay) {
    StoryFinished();
    const std::string out = Run(
        "13 dump\n"
        "13.1 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
        "13.5 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
        "13.55 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
        "16 dump\n16.1 quit\n");
    const std::string menu = ScreenAt(out, "13.00");
    EXPECT_TRUE(Has(menu, "scene \"Main-Menu\"")) << out;
    EXPECT_TRUE(Has(menu, "button \"Main-Menu Canvas/MainScreen/FreePlayBttn\" interactable")) << menu;
    EXPECT_TRUE(Has(menu, "button \"Main-Menu Canvas/MainScreen/MultiplayerBttn\" interactable")) << menu;
    EXPECT_TRUE(Has(menu, "text \"Main-Menu Canvas/MainScreen/FreePlayBttn/Label\": Free Play")) << menu;
    EXPECT_TRUE(Has(ScreenAt(out, "16.00"), "scene \"Gameplay\"")) << out;
    const std::string events = Analytics();
    EXPECT_TRUE(Has(events, R"({"event":"free_play_freeroam","parameters":{}})")) << events;
    EXPECT_EQ(events.find("free_play_freeroam"), events.rfind("free_play_freeroam"));  // the second press did nothing
}

TEST_F(GameRunTest, AProfileWithValuesNoBuildWroteIsPlayedWithTheDefaults) {
    fs::create_directories(dir / "data");
    WithStore([] {
        PlayerDataManager::LoadData();
        PlayerData& profile = *PlayerDataManager::Data;
        profile.Progress.FinishedFirstCinematics = true;
        profile.SelectedCharacter = static_cast<Character>(7);
        profile.CharacterCustomData->Tops = 99;
        profile.CharacterCustomData->HairColor = 1000;
        profile.CharacterCustomData->FaceTexture = -3;
        PlayerDataManager::SaveData();
    });
    const std::string out = Run(
        "13 dump\n"
        "13.1 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
        "13.5 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
        "16 dump\n16.1 quit\n");
    EXPECT_TRUE(Has(ScreenAt(out, "13.00"), "scene \"Main-Menu\"")) << out;
    EXPECT_TRUE(Has(ScreenAt(out, "16.00"), "scene \"Gameplay\"")) << out;
    const std::string logged = GameLog();
    const std::string character =
        "[PlayerDataManager]: The profile's SelectedCharacter 7 is not a character of this build; Vozudi is used.";
    const std::string look = "CharacterCustomization: the look holds values outside what the model has (Tops 99 of ";
    EXPECT_TRUE(Has(logged, character)) << logged;
    EXPECT_EQ(logged.find(character), logged.rfind(character)) << "logged once";
    EXPECT_TRUE(Has(logged, look)) << logged;
    EXPECT_EQ(logged.find(look), logged.rfind(look)) << "logged once";
    EXPECT_TRUE(Has(logged, "FaceTexture -3 of 4, HairColor 1000 of ")) << logged;
}

TEST_F(GameRunTest, AFastRunWithNothingLeftToDriveItEndsAndSaysWhy) {
    const std::string out = Run("1 button Jumpp\n2 dump\n");  // no quit, no --seconds
    EXPECT_TRUE(Has(out, "== screen at 2.00")) << out;
    const std::string logged = GameLog();
    EXPECT_TRUE(Has(logged, "[info] game: the run ends at 2.03 s: the script has nothing left and no --seconds was given."))
        << logged;
    EXPECT_TRUE(Has(logged, "[warning] script line 1: no touch control named 'Jumpp' has been read by the game so far"))
        << logged;
}

TEST_F(GameRunTest, AHeadlessRealClockRunSaysWhatIsOnScreenAndHowToStopIt) {
    const std::string command = std::string(GAME_EXECUTABLE) + " --seconds 0.3 --data-dir '" + (dir / "data").string() +
                                "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string logged = GameLog();
    EXPECT_TRUE(Has(logged, "[info] game: running on the real clock, headless: nothing is drawn; --dump or a script's "
                            "dump line prints the screen, and Ctrl-C ends the run."))
        << logged;
    EXPECT_TRUE(Has(logged, "[info] game: on screen: scene \"Intro\" (Ctrl-C ends the run).")) << logged;
}

TEST_F(GameRunTest, BackWorksOnTheMenuAndOpensTheQuitPopupWhenNothingIsOpen) {
    StoryFinished();
    const std::string out = Run(
        "13 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
        "13.2 key Escape\n"
        "13.5 dump\n13.6 quit\n");
    EXPECT_TRUE(Has(ScreenAt(out, "13.50"), "text \"Popups Canvas/UIContainer/Panel/Title\": Quit Game!")) << out;
}

TEST_F(GameRunTest, ABackPressDuringASceneChangeLeavesTheFirstBackInTheNewSceneWorking) {
    const std::string out = Run(
        "8 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\n"
        "8.2 key Escape\n"  // while the language panel fades out: the start-up scene's quit popup opens
        "8.5 dump\n"
        "19 dump\n"
        "20 key Escape\n"
        "20.5 dump\n"
        "20.6 quit\n");
    const std::string quit = "text \"Popups Canvas/UIContainer/Panel/Title\": Quit Game!";
    EXPECT_TRUE(Has(ScreenAt(out, "8.50"), quit)) << out;
    EXPECT_TRUE(Has(ScreenAt(out, "19.00"), "scene \"Gameplay\"")) << out;
    EXPECT_FALSE(Has(ScreenAt(out, "19.00"), quit)) << "the popup went with its scene";
    EXPECT_TRUE(Has(ScreenAt(out, "20.50"), quit)) << out;
}

TEST_F(GameRunTest, MenuSettingsSwitchTheLanguageForEveryLabel) {
    StoryFinished();
    const std::string out = Run(
        "13 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
        "13.5 click \"Main-Menu Canvas/MainScreen/SettingsBttn\"\n"
        "14 click \"Settings Canvas/SettingsPanelObject/LanguageRow/Arabic\"\n"
        "14.5 click \"Settings Canvas/SettingsPanelObject/ExitSettingsButton\"\n"
        "15 dump\n15.1 quit\n");
    const std::string menu = ScreenAt(out, "15.00");
    EXPECT_TRUE(Has(menu, "text \"Main-Menu Canvas/MainScreen/FreePlayBttn/Label\": اللعب الحر")) << menu;
    EXPECT_FALSE(Has(menu, "SettingsPanelObject")) << menu;
    WithStore([] { EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage", -1), 1); });
    EXPECT_TRUE(Has(Analytics(), R"({"event":"btn_settings_main","parameters":{}})"));
}

TEST_F(GameRunTest, RatingPopupAsksOnTheFirstMenuVisitThenEveryThirdAfterACancel) {
    StoryFinished();
    const std::string cancel = "13 dump\n13.1 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n13.2 quit\n";
    std::vector<bool> asked;
    for (int run = 0; run < 4; ++run) asked.push_back(Has(ScreenAt(Run(cancel), "13.00"), "RateUs/PopUpRoot/Panel/SubmitBttn"));
    EXPECT_EQ(asked, (std::vector<bool>{true, false, false, true}));
}

TEST_F(GameRunTest, BackOnTheStartUpScreenOpensTheQuitPopupWhoseYesQuits) {
    const std::string out = Run(
        "8 key Escape\n"
        "8.5 dump\n"
        "9 click \"Popups Canvas/UIContainer/Panel/TwoBttnsGroup/OkBttn\"\n"
        "30 dump\n");
    const std::string popup = ScreenAt(out, "8.50");
    EXPECT_TRUE(Has(popup, "text \"Popups Canvas/UIContainer/Panel/Title\": Quit Game!")) << popup;
    EXPECT_TRUE(Has(popup, "text \"Popups Canvas/UIContainer/Panel/TwoBttnsGroup/OkBttn/Text\": Yes")) << popup;
    EXPECT_FALSE(Has(out, "== screen at 30.00")) << out;  // the game quit at the press
}
