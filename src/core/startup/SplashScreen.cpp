/*
 * Runs the start-up as two strands that meet at startGame. StartUp loads the profile, picks the
 * next scene and starts LoadScene, which loads it in the background with activation held back.
 * startGame is set by StartUp itself or, on a first run, once the language panel has faded out
 * after a choice. LoadScene then waits out the minimum time, fades to black and lets the scene
 * activate.
 */
#include "core/startup/SplashScreen.h"

#include "core/contracts/AchievementCounter.h"
#include "core/contracts/GameLoaderState.h"
#include "core/localization/Translator.h"
#include "core/navigation/BackManager.h"
#include "core/profile/PlayerDataManager.h"
#include "core/screens/BlackFade.h"
#include "core/screens/LoadingScreen.h"
#include "core/screens/Popups.h"
#include "core/settings/GameSettings.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tweenui/UiTweens.h"

using ZQ::Common::BlackFade;

bool SplashScreen::IsFirstRun() { return engine::PlayerPrefs::GetInt("First-Run", 1) == 1; }
void SplashScreen::set_IsFirstRun(bool value) { engine::PlayerPrefs::SetInt("First-Run", value ? 1 : 0); }

void SplashScreen::Awake() {
    // Hidden before StartUp, which may show the panel again through OpenLanguagePanel.
    if (LanguageSelection) LanguageSelection->gameObject()->SetActive(false);
    StartUp();
}

engine::Task<> SplashScreen::StartUp() {
    BlackFade::ShowImmediate();
    PlayerDataManager::LoadData();  // an unreadable profile leaves the first-run profile in memory
    if (!engine::PlayerPrefs::NotSavingReason().empty()) ShowProgressNotSaved();
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    BlackFade::FadeOut(nullptr, 0.5f, engine::Ease::InOutSine);
    // A missing profile counts as an unfinished story and leads to the gameplay scene.
    const bool storyFinished = PlayerDataManager::Data && PlayerDataManager::Data->Progress.FinishedFirstCinematics;
    ZQ::GameLoaderState::StartWithCinematics = !storyFinished;

    if (!storyFinished) {
        // Started before the language is chosen, so loading goes on while the player decides. On a
        // first run startGame stays false here; ChooseLanguage sets it.
        StartCoroutine(LoadScene("Gameplay"));
        if (IsFirstRun()) {
            OpenLanguagePanel();
        } else {
            LoadingScreen::ShowSimpleLoading();
            startGame = true;
        }
    } else {
        BlackFade::FadeOutOnSceneLoad = true;
        LoadingScreen::ShowLoading();
        StartCoroutine(LoadScene("Main-Menu"));
        startGame = true;
    }

    ZQ::BackManager::SetLastBackCall(&SplashScreen::ShowQuitPopup);
    engine::Time::targetFrameRate = 30;
    AchievementCounter::Increment("login_game", 1);
}

void SplashScreen::ShowProgressNotSaved() {
    if (Popups* popups = Popups::Instance()) {
        popups->ShowSingleBttnPopup(Translator::Get("ProgressNotSavedTitle"), Translator::Get("ProgressNotSaved"), nullptr,
                                    Translator::Get("Ok"));
    }
}

void SplashScreen::ShowQuitPopup() {
    Popups* popups = Popups::Instance();
    if (!popups) return;
    popups->ShowPopup(Translator::Get("QuitGame!"), Translator::Get("QuitGameQuestion"), [] { engine::Application::Quit(); },
                      nullptr, Translator::Get("Yes"), Translator::Get("No"));
}

void SplashScreen::OpenLanguagePanel() {
    if (!LanguageSelection) return;
    LanguageSelection->gameObject()->SetActive(true);
    LanguageSelection->set_alpha(0.0f);
    engine::UiTweens::Fade(LanguageSelection, 1.0f, Duration);
    if (ArabicBttn) ArabicBttn->onClick.AddListener([this] { ChooseLanguage(true); });
    if (EnglishBttn) EnglishBttn->onClick.AddListener([this] { ChooseLanguage(false); });
}

void SplashScreen::ChooseLanguage(bool arabic) {
    // The panel fades out for a while after a press: the first press is the choice.
    if (languageChosen) return;
    languageChosen = true;
    Ferro::GameSettings::set_SelectedLanguage(static_cast<int>(arabic ? Ferro::Language::Arabic : Ferro::Language::English));
    // The fade can outlast this screen. The callback therefore holds a Ref, which it can test, and
    // not a bare this.
    engine::Ref<SplashScreen> self(this);
    engine::UiTweens::Fade(LanguageSelection, 0.0f, Duration)->OnComplete([self] {
        if (!self) return;
        // Cleared only when the fade completes: leaving the game before that brings the language
        // panel back on the next start.
        set_IsFirstRun(false);
        LoadingScreen::ShowSimpleLoading();
        self->startGame = true;
    });
    engine::Analytics::LogEvent("btn_select_language_firstopen",
                                {{"selected_language", std::string(arabic ? "arabic" : "english")}});
}

// The name is taken by value because the coroutine uses it after its first wait, when a caller's
// temporary would be gone.
engine::Coroutine SplashScreen::LoadScene(std::string sceneName) {
    co_await engine::NextFrame{};
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!load) co_return;
    load->allowSceneActivation = false;
    co_await engine::WaitUntil{[this] { return startGame; }};
    co_await engine::NextFrame{};
    // Going back is switched off once the start is settled, so the quit popup cannot come up
    // during the change of scene.
    ZQ::BackManager::SetCanBack(false, nullptr);
    // Counted from startGame and not from the start of loading: with the default of 5, the wait
    // lasts five seconds even when the scene is ready.
    co_await engine::WaitForSeconds{MinimumLoadTime};
    const engine::AsyncOperation* loading = load.get();
    // The threshold lies below 1 because the load cannot complete while activation is held back.
    // The bare pointer stays valid, as load lives in the coroutine until the wait ends.
    co_await engine::WaitUntil{[loading] { return loading->progress() >= 0.89f; }};
    // Activation waits for the end of the fade, so the switch happens behind black. The callback
    // keeps its own copy of load because the coroutine ends before the fade does.
    BlackFade::FadeIn([load] { load->allowSceneActivation = true; }, 0.1f, engine::Ease::InOutSine);
}
