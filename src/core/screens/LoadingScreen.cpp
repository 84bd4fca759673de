/*
 * Keeps one loading screen across scene changes and switches its two overlays on and off. The
 * static operations reach it through Get, which logs the operation's name when there is none. The
 * simple overlay also starts an endless spin that its hide has to stop.
 */
#include "core/screens/LoadingScreen.h"

#include <string>

#include "core/ui/Widgets.h"
#include "platform/core/Debug.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

using namespace engine;

void LoadingScreen::Awake() {
    // A second loading screen destroys itself and leaves the registered one in place.
    if (HasInstance() && Instance() != this) {
        Destroy(gameObject());
        return;
    }
    RegisterInstance();
    DontDestroyOnLoad(transform()->root()->gameObject());
    ZQ::Widgets::SetActive(MainLoadingScreen, false);
    ZQ::Widgets::SetActive(SimpleLoadingScreen, false);
}

LoadingScreen* LoadingScreen::Get(const char* operation) {
    LoadingScreen* screen = Instance();
    if (!screen) Debug::LogWarning(std::string("[LoadingScreen]::") + operation + "(): no loading screen in the scene.");
    return screen;
}


void LoadingScreen::ShowLoading() {
    if (LoadingScreen* s = Get("ShowLoading")) ZQ::Widgets::SetActive(s->MainLoadingScreen, true);
}

void LoadingScreen::HideLoading() {
    if (LoadingScreen* s = Get("HideLoading")) ZQ::Widgets::SetActive(s->MainLoadingScreen, false);
}

void LoadingScreen::ShowSimpleLoading() {
    LoadingScreen* s = Get("ShowSimpleLoading");
    if (!s) return;
    ZQ::Widgets::SetActive(s->SimpleLoadingScreen, true);
    if (!s->LoadingCircle) return;
    // Adds -360 degrees every 4 s, which is 90 degrees a second. Linear easing keeps the speed
    // even where one loop meets the next; -1 repeats until HideSimpleLoading kills the tween.
    TransformTweens::LocalRotate(s->LoadingCircle, {0.0f, 0.0f, -360.0f}, 4.0f, RotateMode::LocalAxisAdd)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Incremental);
}

void LoadingScreen::HideSimpleLoading() {
    LoadingScreen* s = Get("HideSimpleLoading");
    if (!s) return;
    ZQ::Widgets::SetActive(s->SimpleLoadingScreen, false);
    TweenManager::Kill(s->LoadingCircle.get());
}
