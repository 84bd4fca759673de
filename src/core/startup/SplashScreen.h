#pragma once
// The start-up scene: loads the profile, decides where the run goes (the gameplay scene while
// the story mission is unfinished, else the main menu), offers Arabic or English on the very
// first run, and loads the next scene behind a loading overlay and a short fade to black. When
// the store cannot be written, a message box says that progress is not being saved.
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

class SplashScreen : public engine::MonoBehaviour {
public:
    engine::Ref<engine::CanvasGroup> LanguageSelection;
    engine::Ref<engine::Button> ArabicBttn, EnglishBttn;
    float MinimumLoadTime = 5.0f;
    float Duration = 3.0f;

    // "First-Run" (1 when absent) is 1.
    static bool IsFirstRun();
    static void set_IsFirstRun(bool value);

    engine::Coroutine LoadScene(std::string sceneName);
    void Awake() override;

private:
    engine::Task<> StartUp();
    void OpenLanguagePanel();
    void ChooseLanguage(bool arabic);
    static void ShowQuitPopup();
    // Tells the player, on a message box, that the store is not being written.
    static void ShowProgressNotSaved();
    bool startGame = false;
    bool languageChosen = false;
};
