#pragma once
// BlackFade: the full-screen black overlay of the whole run, faded in and out around scene
// changes, car entries, cinematic cuts and purchases. Reached through its static operations;
// the first use builds "[Black-Fade]" when no scene holds one.
//
// States: hidden; fading in; black; fading out (still black until it ends). A fade starts at
// the end of the frame it is asked for, and only from hidden (in) or black (out); any other
// request is dropped and its callback runs at once. A running fade is cut short only by
// ShowImmediate (during a fade-in) or HideImmediate (during a fade-out), and its callback then
// never runs.
#include "core/common/Callbacks.h"
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Easing.h"
#include "platform/ui/Image.h"

namespace ZQ::Common {

class BlackFade : public engine::MonoBehaviour {
public:
    // Set just before a scene load to have the black lifted once that scene has loaded.
    static inline bool FadeOutOnSceneLoad = false;

    engine::Ref<engine::Image> image;  // the full-screen black image; may be set in the editor

    static BlackFade* Instance();
    static void ShowImmediate();
    static void HideImmediate();
    static void FadeIn(VoidCallback onComplete, float duration, engine::Ease ease);
    static void FadeOut(VoidCallback onComplete, float duration, engine::Ease ease);
    // Fade in for 0.3 s, action, a 0.1 s pause, fade out for 0.3 s.
    static void QuickFadeInAndOut(VoidCallback action);

    bool IsTweening() const { return isTweening; }
    bool IsBlackOn() const { return isBlackOn; }

    void Awake() override;
    void OnDestroy() override;

private:
    void FadeIn(VoidCallback onComplete, engine::Ease ease, float duration);
    void FadeOut(VoidCallback onComplete, engine::Ease ease, float duration);
    void Show();
    void Hide();
    engine::Coroutine StartFade(VoidCallback onComplete, engine::Ease ease, float duration, bool toBlack);
    engine::Coroutine FadeOutAfterPause();
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    static void Build();

    static inline engine::Ref<BlackFade> _instance;
    bool isTweening = false;
    bool isBlackOn = false;
};

}  // namespace ZQ::Common
