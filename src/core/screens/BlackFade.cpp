/*
 * Finds or builds the one black overlay and moves it between hidden and black, at once or by a
 * tween of the image's alpha. The static operations go through Instance and pass to the private
 * ones, which check isTweening and isBlackOn before acting. An accepted fade runs in the StartFade
 * coroutine, and the tween's completion settles both flags and then calls back. The overlay
 * outlives scene changes and can lift itself when a scene has loaded.
 */
#include "core/screens/BlackFade.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/tween/TweenManager.h"
#include "platform/tweenui/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace ZQ::Common {

namespace {
// Differs from opaque black in alpha only, so a fade changes nothing but opacity.
const Color kClearBlack(0.0f, 0.0f, 0.0f, 0.0f);
}

BlackFade* BlackFade::Instance() {
    if (!_instance) _instance = Object::FindObjectOfType<BlackFade>();
    // Build returns nothing: Awake of the component it adds sets _instance.
    if (!_instance) Build();
    return _instance;
}

// A screen-space canvas drawn over every other one, catching every touch while the image is
// on, with the black image stretched over it; the image is in place before the component
// wakes, so the overlay starts hidden.
void BlackFade::Build() {
    GameObject* root = GameObject::Create("[Black-Fade]");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->set_renderMode(RenderMode::ScreenSpaceOverlay);
    canvas->set_sortingOrder(9999);
    root->AddComponent<GraphicRaycaster>();

    GameObject* imageObject = GameObject::Create("Black-Image");
    auto* rect = imageObject->AddComponent<RectTransform>();
    rect->SetParent(root->transform(), false);
    rect->set_anchorMin({0.0f, 0.0f});
    rect->set_anchorMax({1.0f, 1.0f});
    rect->set_sizeDelta({0.0f, 0.0f});
    rect->set_localPosition(Vector3::zero());
    auto* black = imageObject->AddComponent<Image>();
    black->set_color(Color::black());
    black->set_enabled(false);

    root->AddComponent<BlackFade>();
}

void BlackFade::Awake() {
    // A duplicate leaves before it subscribes to sceneLoaded or touches _instance.
    if (_instance && _instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    _instance = this;
    // The component may sit below another object, so the root is what is kept across scenes.
    DontDestroyOnLoad(transform()->root()->gameObject());
    if (!image) image = GetComponentInChildren<Image>();
    if (!image) Debug::LogError("[BlackFade] : Image component is missing !!");
    SceneManager::sceneLoaded += Bind(this, &BlackFade::OnSceneLoaded);
    if (image) {
        image->set_color(kClearBlack);
        image->set_enabled(false);
    }
    isBlackOn = false;
    isTweening = false;
}

void BlackFade::OnDestroy() {
    SceneManager::sceneLoaded -= Bind(this, &BlackFade::OnSceneLoaded);
    // A destroyed duplicate comes through here too; the check keeps it from clearing the surviving
    // overlay's reference.
    if (_instance.get() == this) _instance = nullptr;
}

void BlackFade::ShowImmediate() { Instance()->Show(); }

void BlackFade::HideImmediate() { Instance()->Hide(); }

// The static and the private overloads differ only in the order of duration and ease, so the
// argument order decides which one is called.
void BlackFade::FadeIn(VoidCallback onComplete, float duration, Ease ease) {
    Instance()->FadeIn(std::move(onComplete), ease, duration);
}

void BlackFade::FadeOut(VoidCallback onComplete, float duration, Ease ease) {
    Instance()->FadeOut(std::move(onComplete), ease, duration);
}

// If the overlay is already black or fading, FadeIn is dropped and action runs at once; the pause
// and the request to fade out still follow.
void BlackFade::QuickFadeInAndOut(VoidCallback action) {
    Ref<BlackFade> self = Instance();
    FadeIn(
        [self, action] {
            action();
            // The action may destroy the overlay, for example by changing scenes, so the reference
            // is checked again before the coroutine starts.
            if (self) self->StartCoroutine(self->FadeOutAfterPause());
        },
        0.3f, Ease::InOutSine);
}

Coroutine BlackFade::FadeOutAfterPause() {
    co_await WaitForSeconds{0.1f};
    FadeOut(nullptr, Ease::InOutSine, 0.3f);
}

// isBlackOn stays true during a fade-out, so a call then returns here and the fade-out goes on; a
// running fade-in is cut short.
void BlackFade::Show() {
    if (!image || isBlackOn) return;
    image->set_color(Color::black());
    image->set_enabled(true);
    isBlackOn = true;
    TweenManager::Kill(image.get());
    // The killed tween no longer reaches its completion handler, which would have cleared this
    // flag; left set, it would make later fades drop.
    isTweening = false;
}

void BlackFade::Hide() {
    if (!image || !isBlackOn) return;
    image->set_color(kClearBlack);
    image->set_enabled(false);
    isBlackOn = false;
    TweenManager::Kill(image.get());
    isTweening = false;
}

// Without an image nothing can be shown: the request goes through as if dropped, so that
// whoever waits for it (a scene load) goes on.
void BlackFade::FadeIn(VoidCallback onComplete, Ease ease, float duration) {
    // The callback runs before this call returns, so callers must be ready for it at once.
    if (isTweening || isBlackOn || !image) {
        onComplete();
        return;
    }
    StartCoroutine(StartFade(std::move(onComplete), ease, duration, true));
}

void BlackFade::FadeOut(VoidCallback onComplete, Ease ease, float duration) {
    if (isTweening || !isBlackOn || !image) {
        onComplete();
        return;
    }
    StartCoroutine(StartFade(std::move(onComplete), ease, duration, false));
}

Coroutine BlackFade::StartFade(VoidCallback onComplete, Ease ease, float duration, bool toBlack) {
    co_await WaitForEndOfFrame{};
    // The image may have been destroyed during the wait; the callback still runs, so that a
    // waiting caller goes on.
    if (!image) {
        onComplete();
        co_return;
    }
    isTweening = true;
    // Starts from the opposite end of the fade: alpha 0 up to 1 towards black, 1 down to 0 towards
    // hidden.
    image->set_color(toBlack ? kClearBlack : Color::black());
    image->set_enabled(true);
    Ref<BlackFade> self(this);
    UiTweens::Fade(image.get(), toBlack ? 1.0f : 0.0f, duration)
        ->SetEase(ease)
        ->OnComplete([self, onComplete, toBlack] {
            if (!self) return;
            // Both flags are settled before the callback, so it can ask for the opposite fade:
            // after a fade-in isBlackOn is already true and FadeOut is accepted.
            self->isTweening = false;
            self->isBlackOn = toBlack;
            // A clear but enabled image would go on catching touches.
            if (!toBlack) self->image->set_enabled(false);
            onComplete();
        });
}

// The request is used up by one fade-out. A scene that loads while the overlay is not black leaves
// the flag set for a later load.
void BlackFade::OnSceneLoaded(Scene, LoadSceneMode) {
    if (!isBlackOn || !FadeOutOnSceneLoad) return;
    FadeOut(nullptr, Ease::InOutSine, 0.5f);
    FadeOutOnSceneLoad = false;
}

}  // namespace ZQ::Common

namespace {
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    ZQ::Common::BlackFade::FadeOutOnSceneLoad = false;
});
}  // namespace
