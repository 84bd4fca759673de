// Whole runs of the game executable on the virtual clock, each in its own data directory,
// checked through what it prints, what it stored and the analytics it wrote.
#include <cstdlib>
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
// Drives the built game as a child process through short text scripts and compares its dumps, logs
// and files with what a player should get. A test usually seeds the store with WithStore or
// StoryFinished, announces the warnings and errors it provokes with ExpectLog, and then calls Run.
// It checks the dumps first and the store and analytics the run left behind afterwards. A script
// line is a time and a command; a "when-" line waits, and the times after it count from the moment
// it holds. Runs within one test share one data directory, so a second run continues from what the
// first one saved.
class GameRunTest : public engine::testing::EngineTest {
protected:
    // One process object serves the whole test, so repeated runs meet the same store. The base
    // fixture is constructed before this member, which is why TempDir() can be used in the
    // initializer.
    GameProcess game{GAME_EXECUTABLE, TempDir() / "data"};

    // Runs the game with the script; returns its screens in order.
    std::vector<std::string> Run(const std::string& script, const std::vector<std::string>& extra = {}) {
        const GameProcess::Result result = game.Run(script, extra);
        // EXPECT rather than ASSERT, because ASSERT macros cannot be used in a function that
        // returns a value. After a failed run the caller still gets whatever screens were printed,
        // so tests check the count before indexing. Tests that want a non-zero exit code call
        // game.Run directly.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return GameProcess::Screens(result.out);
    }

    std::string Analytics() { return game.ReadFile("analytics.jsonl"); }

    // Reads the store the run left behind.
    template <class F>
    void WithStore(F&& f) {
        // Opens the same file the game uses, but in the test's own process, so this belongs
        // between runs and not during one. A failed ASSERT inside f leaves only f, and the store
        // is still closed afterwards.
        PlayerPrefs::Open((game.dataDir() / "prefs.sqlite").string());
        f();
        PlayerPrefs::Close();
    }

    // A profile whose story mission is finished, as a later run finds it.
    void StoryFinished() {
        // Loading comes first so that Data exists and whatever an earlier run stored is kept; only
        // the one flag changes before the profile is saved back. It also works on an empty
        // directory, and the next run then goes to the menu without asking for a language.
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
// Waits for the cancel button of the rating popup, so it suits only a run in which that popup
// appears, such as the first menu visit. Runs that reach the menu later wait for FreePlayBttn
// instead; with this line they would time out.
constexpr const char* kMenu = "when-visible \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n";
// The numbers before "of" repeat the values that the out-of-range profile test writes (99, -3,
// 1000), and the counts after it come from the character model. A change to either side has to be
// made here too.
constexpr const char* kOutOfRangeLook =
    "CharacterCustomization: the look holds values outside what the model has (Tops 99 of 6, FaceTexture -3 of 4, "
    "HairColor 1000 of 5); the default ones are used.";

// The press comes at 0.5 s and the second dump at 5.4 s, so 4.9 s later the start-up scene must
// still be there. The third dump counts its time from the arrival in Gameplay, so it sets no upper
// limit on the delay beyond the wait's own timeout.
TEST_F(GameRunTest, FirstRunChoosesArabicThenTheStoryGameplayLoadsNoEarlierThanFiveSecondsLater) {
    const auto screens = Run(std::string(kLanguagePanel) +
                             "0 dump\n"
                             "0.5 click \"Start-Up Canvas/LanguagePanel/ArabicBttn\"\n"
                             "5.4 dump\n"
                             "when-scene Gameplay\n0 dump\n0 quit\n");
    // ASSERT, because the lines below index the vector and a missing dump would otherwise read
    // past its end.
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_TRUE(Has(screens[0], "scene \"Start-Up\"")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "button \"Start-Up Canvas/LanguagePanel/ArabicBttn\" interactable"));
    EXPECT_TRUE(Has(screens[1], "scene \"Start-Up\"")) << screens[1];  // five seconds after the press
    EXPECT_TRUE(Has(screens[2], "scene \"Gameplay\"")) << screens[2];
    // The fallback of -1 separates a missing key from a stored 0, which matters for First-Run,
    // where 0 is the expected value. Arabic is stored as 1.
    WithStore([] {
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage", -1), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("First-Run", -1), 0);
        EXPECT_TRUE(PlayerPrefs::HasKey("First-Run-Vid"));
    });
    EXPECT_TRUE(Has(Analytics(), R"({"event":"btn_select_language_firstopen","parameters":{"selected_language":"arabic"}})"));
}

TEST_F(GameRunTest, AnUnreadableProfileIsKeptAsideAndTheChainGoesOnAsAFirstRun) {
    // The seeded text has blanks in it and is not Base64, so loading fails at the decoding step,
    // before any profile field is read.
    WithStore([] { PlayerPrefs::SetString("PPR", "not a profile"); });
    game.ExpectLog(engine::LogType::Error,
                   "[PlayerDataManager]: An exception thrown while loading player profile, Exception: The stored text "
                   "is not valid Base64.");
    game.ExpectLog(engine::LogType::Warning, "[PlayerDataManager]: The unreadable profile was kept under \"PPR_Backup\".");
    const auto screens = Run(std::string(kLanguagePanel) + "0.5 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\n"
                             "when-scene Gameplay\n0 dump\n0 quit\n");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(Has(screens[0], "scene \"Gameplay\"")) << screens[0];
    // The backup must equal the seeded text exactly; a re-encoded or shortened copy would fail
    // here.
    WithStore([] { EXPECT_EQ(PlayerPrefs::GetString("PPR_Backup"), "not a profile"); });
}

TEST_F(GameRunTest, LaterRunWithTheStoryUnfinishedGoesStraightToGameplay) {
    // This run stops on arrival in Gameplay, so it leaves a chosen language behind while the story
    // is still unfinished. That is the state the second run starts from.
    Run(std::string(kLanguagePanel) + "0.5 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\nwhen-scene Gameplay\n0 quit\n");
    // Waits for the scene and not for the language panel, since the panel is expected to stay away
    // and waiting for it would end the run as failed. The dump at 0.5 s gives the panel time to
    // appear if it were going to.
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
    // The first and last positions are equal when the name occurs once, but also when it is
    // absent, as both are then npos. The check before this one rules out the second case.
    EXPECT_EQ(events.find("free_play_freeroam"), events.rfind("free_play_freeroam"));  // the second press did nothing
}

TEST_F(GameRunTest, BackWorksOnTheMenuAndOpensTheQuitPopupWhenNothingIsOpen) {
    StoryFinished();
    // The rating popup is cancelled first so that Escape, 0.2 s later, finds nothing open. With
    // that popup still up, the key press would test a different case.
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
    // The language is picked on the settings canvas but checked on a menu label, which shows that
    // text outside the panel is refreshed as well. The object path stays the same; only the text
    // after it changes.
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
    // One entry per menu visit, all on the same data directory: visit 1 asks and is cancelled,
    // visits 2 and 3 stay quiet, and visit 4 asks again. The saved visit state carries over from
    // run to run, so the order of the entries matters.
    const std::vector<bool> expected = {true, false, false, true};
    std::vector<bool> asked;
    for (bool asks : expected) {
        // When no popup is due, the scripted cancel finds nothing to click, so the warning is
        // announced for those runs only.
        if (!asks)
            game.ExpectLog(engine::LogType::Warning,
                           "script line 3: nothing to click at 'Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn'");
        const auto screens = Run(cancel);
        // A run that printed nothing is recorded as not asking instead of being indexed. The
        // comparison waits until after the loop, so a failure shows the whole sequence.
        asked.push_back(!screens.empty() && Has(screens[0], "RateUs/PopUpRoot/Panel/SubmitBttn"));
    }
    EXPECT_EQ(asked, expected);
}

TEST_F(GameRunTest, BackOnTheStartUpScreenOpensTheQuitPopupWhoseYesQuits) {
    // The script has no quit line: the Yes press has to end the process. If it did not, the dump
    // at 30 s would add a second screen and the count below would fail.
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
    // The word typed at 0.6 s has no focused field and must be dropped, not queued for later. The
    // final check would notice it, because the text shown has to be exactly "Ali B" up to the line
    // end.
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
    struct Case {
        const char* wait;
        const char* error;
    } cases[] = {
        {"when-scene Nowhere", "script line 2: waited 60 s for the scene \"Nowhere\""},
        {"when-near player 0 0 5", "script line 2: waited 60 s for the object \"player\" within 5 m of (0, 0)"},
        {"when-log \"never logged\"", "script line 2: waited 60 s for a log line with \"never logged\""},
        {"when-dump \"never shown\"", "script line 2: waited 60 s for the screen to show \"never shown\""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.wait);
        // Each case gets its own process object and a directory named after its index, so neither
        // expected logs nor stored data pass from one case to the next.
        GameProcess run{GAME_EXECUTABLE, TempDir() / std::to_string(i)};
        run.ExpectLog(engine::LogType::Error, c.error);
        const GameProcess::Result result = run.Run(std::string("1 dump\n") + c.wait + "\n0 dump\n");
        // A wait that times out gives exit code 1, which the fixture's Run would report as a
        // failure; hence the direct call. The single screen shows that the dump before the wait
        // was printed and the one after it was not reached.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(GameProcess::Screens(result.out).size(), 1u) << result.out;
    }
}

TEST_F(GameRunTest, RapidLanguagePressesMakeOneChoiceAndOneEvent) {
    const auto screens = Run(std::string(kLanguagePanel) +
                             "0.5 click \"Start-Up Canvas/LanguagePanel/ArabicBttn\"\n"
                             "0.55 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\n"
                             "0.6 click \"Start-Up Canvas/LanguagePanel/ArabicBttn\"\n"
                             "when-scene Gameplay\n0 dump\n1 quit\n");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(Has(screens[0], "scene \"Gameplay\"")) << screens[0];
    WithStore([] { EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage", -1), 1); });
    // Compares the whole file, so an extra event or a different order fails. This is also what
    // catches the English press: the first and last presses are both Arabic, so the stored value
    // of 1 alone could not tell whether the first press or the last one won.
    EXPECT_EQ(Analytics(),
              "{\"event\":\"settings_selected_language\",\"parameters\":{\"language\":\"Arabic\"}}\n"
              "{\"event\":\"btn_select_language_firstopen\",\"parameters\":{\"selected_language\":\"arabic\"}}\n");
}

TEST_F(GameRunTest, ABackPressDuringASceneChangeLeavesTheFirstBackInTheNewSceneWorking) {
    const std::string quit = "text \"Popups Canvas/UIContainer/Panel/Title\": Quit Game!";
    // Screen 0 is the start-up scene with its quit popup open, screen 1 is Gameplay without it,
    // and screen 2 follows a back press that the story keeps to itself.
    auto screens = Run(std::string(kLanguagePanel) +
                       "0.5 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\n"
                       // while the language panel fades out: the start-up scene's quit popup opens
                       "0.7 key Escape\n"
                       "1 dump\n"
                       "when-scene Gameplay\n"
                       "1 dump\n"
                       // the story's start keeps back presses to the story
                       "1.5 key Escape\n"
                       "2 dump\n2 quit\n");
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_TRUE(Has(screens[0], quit)) << screens[0];
    EXPECT_TRUE(Has(screens[1], "scene \"Gameplay\"")) << screens[1];
    EXPECT_FALSE(Has(screens[1], quit)) << "the popup went with its scene: " << screens[1];
    EXPECT_FALSE(Has(screens[2], quit)) << screens[2];

    // Free play allows back again once it has started: the first press opens the quit popup.
    StoryFinished();
    // Uses the store the first run left, now with the story finished, and this is its first menu
    // visit, so the rating popup that kMenu waits for appears. Escape at 0.6 s falls 0.1 s after
    // the Free Play press. The dump 1 s into Gameplay must show no popup from it, and the Escape
    // at 1.5 s must open one.
    screens = Run(std::string(kMenu) +
                  "0.1 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                  "0.5 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
                  "0.6 key Escape\n"
                  "when-scene Gameplay\n"
                  "1 dump\n"
                  "1.5 key Escape\n"
                  "when-visible \"Popups Canvas/UIContainer/Panel/Title\"\n0 dump\n0 quit\n");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_FALSE(Has(screens[0], quit)) << screens[0];
    EXPECT_TRUE(Has(screens[1], quit)) << screens[1];
}

TEST_F(GameRunTest, AProfileWithValuesNoBuildWroteIsPlayedWithTheDefaults) {
    // The values go in through the ordinary SaveData, so the stored text decodes properly and only
    // its contents are out of range. This is a different path from the unreadable profile, which
    // is set aside as a whole.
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
    game.ExpectLog(engine::LogType::Warning,
                   "[PlayerDataManager]: The profile's SelectedCharacter 7 is not a character of this build; Vozudi is used.");
    game.ExpectLog(engine::LogType::Warning, kOutOfRangeLook);
    const auto screens = Run(std::string(kMenu) +
                             "0 dump\n"
                             "0.1 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                             "0.5 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
                             "when-scene Gameplay\n0 dump\n0 quit\n");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(Has(screens[0], "scene \"Main-Menu\"")) << screens[0];
    EXPECT_TRUE(Has(screens[1], "scene \"Gameplay\"")) << screens[1];
    const std::string logged = game.ReadFile("game.log");
    // The look is needed in more than one place during the run, yet the message may appear only
    // once. Equal positions rule out a second copy, though they would also be equal if the message
    // were absent.
    EXPECT_EQ(logged.find(kOutOfRangeLook), logged.rfind(kOutOfRangeLook)) << "logged once: " << logged;
}

TEST_F(GameRunTest, AFastRunWithNothingLeftToDriveItEndsAndSaysWhy) {
    game.ExpectLog(engine::LogType::Warning,
                   "script line 1: no touch control named 'Jumpp' has been read by the game so far");
    // With no wait in front, the times count from the start of the run. The last line is at 2 s
    // and the run ends by itself at 2.03 s; the virtual clock makes that figure exact enough to
    // compare as text.
    const auto screens = Run("1 button Jumpp\n2 dump\n");  // no quit, no --seconds
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(Has(game.ReadFile("game.log"),
                    "[info] game: the run ends at 2.03 s: the script has nothing left and no --seconds was given."));
}

TEST_F(GameRunTest, AHeadlessRealClockRunSaysWhatIsOnScreenAndHowToStopIt) {
    // Starts the executable through the shell instead of GameProcess, so that it runs on the real
    // clock, for 0.3 s. The single quotes keep a directory with blanks in one argument. Both
    // output streams are discarded, which leaves game.log as the evidence.
    const std::string command = std::string(GAME_EXECUTABLE) + " --seconds 0.3 --data-dir '" +
                                game.dataDir().string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string logged = game.ReadFile("game.log");
    EXPECT_TRUE(Has(logged, "[info] game: running on the real clock, headless: nothing is drawn; --dump or a script's "
                            "dump line prints the screen, and Ctrl-C ends the run."))
        << logged;
    EXPECT_TRUE(Has(logged, "[info] game: on screen: scene \"Intro\" (Ctrl-C ends the run).")) << logged;
}

TEST_F(GameRunTest, ATypedDisplayNameIsCleanedSavedAndAskedForNoMore) {
    StoryFinished();
    // The second press finds the prompt gone.
    game.ExpectLog(engine::LogType::Warning, "script line 8: nothing to click at 'Main-Menu Canvas/EnterUsernamePopup/Submit'");
    const std::string input = "Main-Menu Canvas/EnterUsernamePopup/Input";
    const auto screens = Run(std::string(kMenu) +
                             "0.5 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                             "when-visible \"" + input + "\"\n"
                             "0 click \"" + input + "\"\n"
                             // blanks, a zero-width space and markup around the name
                             "0.1 type \"  <b>Sa\u200Bra</b> Q  \"\n"
                             "0.2 dump\n"
                             "0.3 click \"Main-Menu Canvas/EnterUsernamePopup/Submit\"\n"
                             "0.4 click \"Main-Menu Canvas/EnterUsernamePopup/Submit\"\n"
                             "0.6 dump\n0.7 quit\n");
    ASSERT_EQ(screens.size(), 2u);
    // Before Submit the field still shows the raw text, trailing blanks included; the cleaned form
    // is checked later, in the saved profile.
    EXPECT_TRUE(Has(screens[0], "input \"" + input + "\" focused:   <b>Sa\u200Bra</b> Q  \n")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "button \"Main-Menu Canvas/EnterUsernamePopup/Submit\" interactable")) << screens[0];
    EXPECT_FALSE(Has(screens[1], "EnterUsernamePopup")) << screens[1];
    WithStore([] {
        PlayerDataManager::LoadData();
        EXPECT_EQ(PlayerDataManager::Data->Profile.DisplayName, "Sara Q");
    });

    // This is the second menu visit, where no rating popup is due, so the wait is on the Free Play
    // button.
    const auto later = Run("when-visible \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n0.5 dump\n0.6 quit\n");
    ASSERT_EQ(later.size(), 1u);
    EXPECT_FALSE(Has(later[0], "EnterUsernamePopup")) << "the saved name is kept: " << later[0];
}

TEST_F(GameRunTest, AStoreThatCannotBeKeptIsToldOnTheScreenAndPlayGoesOn) {
    // Creates the missing parent directories too, so the game finds its data directory in place
    // and fails only on the store itself.
    fs::create_directories(game.dataDir() / "prefs.sqlite");  // a directory where the store file belongs
    game.ExpectLog(engine::LogType::Error,
                   "[PlayerPrefs]: Progress is not being saved: the store " + (game.dataDir() / "prefs.sqlite").string() +
                       " can be neither opened for writing (open: unable to open database file) nor read (disk I/O "
                       "error); the file is left untouched and play goes on with a fresh store in memory.");
    const std::string ok = "Popups Canvas/UIContainer/Panel/SingleBttnGroup/SingleBttn";
    // The notice is waited for and dismissed before the language panel, and then the usual first
    // run has to get through to Gameplay with its store in memory.
    const auto screens = Run("when-visible \"" + ok + "\"\n0 dump\n0.2 click \"" + ok + "\"\n" + kLanguagePanel +
                             "0.5 click \"Start-Up Canvas/LanguagePanel/EnglishBttn\"\n"
                             "when-scene Gameplay\n0 dump\n0 quit\n");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(Has(screens[0], "text \"Popups Canvas/UIContainer/Panel/Title\": Progress not saved")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "Progress is not being saved: the game's storage cannot be written.")) << screens[0];
    EXPECT_TRUE(Has(screens[1], "scene \"Gameplay\"")) << screens[1];
    // The store cannot be opened for checking here, so the test confirms that the directory in its
    // place was not replaced or removed.
    EXPECT_TRUE(fs::is_directory(game.dataDir() / "prefs.sqlite")) << "left as it was";
}

// Tests run headless whatever display there is: asked screenshots are not taken, and the log
// says so instead of the run passing for one that made them.
TEST_F(GameRunTest, HeadlessRunsSayTheyTakeNoScreenshots) {
    const fs::path shot = TempDir() / "shot.png", scripted = TempDir() / "scripted.png";
    game.ExpectLog(engine::LogType::Warning, "game: no window, so no screenshots are taken");
    game.ExpectLog(engine::LogType::Warning, "script line 1: no window, so no screenshot '" + scripted.string() + "'");
    // Asks for a screenshot in both ways, by option and by script line, each with its own warning.
    // Run still requires exit code 0, so a picture that cannot be taken does not fail the game.
    Run("1 screenshot \"" + scripted.string() + "\"\n2 quit\n", {"--screenshot", "1:" + shot.string()});
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_FALSE(fs::exists(scripted));
}

// The developer scene by name: "r" takes the street car over with a drivable car and "t" gives it
// back, twice; the testing panel adds typed cash to the saved profile and summons a car in front
// of the character only while the way there is clear.
TEST_F(GameRunTest, TheDeveloperSceneSwapsTheStreetCarTwiceAndItsPanelAddsCashAndSummonsOnlyWhereClear) {
    // The starting cash is read from the store instead of assumed, so the last check compares the
    // difference of 100 and holds whatever a new profile begins with.
    int cash = 0;
    WithStore([&cash] {
        PlayerDataManager::LoadData();
        cash = PlayerDataManager::Data->Stats.Cash;
    });
    const auto screens =
        Run("0.5 dump\n"
            "0.6 key R\n1 dump\n1.5 key T\n2 dump\n"
            "2.5 key R\n3 dump\n3.5 key T\n4 dump\n"
            "4.2 click \"Testing Panel Canvas/OpenButton\"\n"
            "4.4 click \"Testing Panel Canvas/PanelContainer/CashIncrementInput\"\n"
            "4.5 type \"100\"\n"
            "4.6 click \"Testing Panel Canvas/PanelContainer/CashIncrementButton\"\n"
            "4.8 click \"Testing Panel Canvas/PanelContainer/CarSummonButton\"\n"
            "5.2 dump\n"
            "5.4 click \"Testing Panel Canvas/PanelContainer/CarSummonButton\"\n"
            "5.8 dump\n6 quit\n",
            {"--scene", "Developer"});
    // Screen 0 is the untouched street, 1 and 3 follow the R presses, 2 and 4 the T presses, 5 the
    // cash entry and first summon, and 6 the second summon.
    ASSERT_EQ(screens.size(), 7u);
    // The full starting pose, used to show that the street car is absent during a takeover. After
    // the car is given back only its x of 6.00 is compared, not the rest of the pose.
    const std::string street = "street car \"StreetCar\" at (6.00, 0.00, 12.00) facing 270.00 stopped";
    EXPECT_TRUE(Has(screens[0], "scene \"Developer\""));
    EXPECT_TRUE(Has(screens[0], " on foot")) << screens[0];
    for (int swap : {1, 3}) {
        SCOPED_TRACE(swap);
        EXPECT_TRUE(Has(screens[swap], " hidden")) << screens[swap];
        EXPECT_TRUE(Has(screens[swap], "car \"YOU_Car-02(Clone)\" at (6.00, ")) << screens[swap];
        EXPECT_FALSE(Has(screens[swap], street)) << screens[swap];
        EXPECT_TRUE(Has(screens[swap + 1], " on foot")) << screens[swap + 1];
        EXPECT_FALSE(Has(screens[swap + 1], "YOU_Car-02")) << screens[swap + 1];
        EXPECT_TRUE(Has(screens[swap + 1], "street car \"StreetCar\" at (6.00, ")) << screens[swap + 1];
    }
    EXPECT_TRUE(Has(screens[5], "car \"YOU_Car-01(Clone)\"")) << screens[5];
    // The first summoned car stands in the way, so the second press must add none: the name occurs
    // once. The summoned Car-01 differs from the Car-02 used in the takeover, so the two cannot be
    // confused.
    EXPECT_EQ(screens[6].find("YOU_Car-01"), screens[6].rfind("YOU_Car-01")) << "a second car in the way\n"
                                                                             << screens[6];
    WithStore([cash] {
        PlayerDataManager::LoadData();
        EXPECT_EQ(PlayerDataManager::Data->Stats.Cash, cash + 100);
    });
}

TEST_F(GameRunTest, AnUnknownSceneIsRefused) {
    game.ExpectLog(engine::LogType::Error, "game: there is no scene 'Nowhere'.");
    // The script would quit with code 0 if the scene were accepted. Exit code 2 marks a refused
    // start and differs from the 1 of a wait that timed out.
    const GameProcess::Result result = game.Run("1 quit\n", {"--scene", "Nowhere"});
    EXPECT_EQ(result.exitCode, 2);
}
