/*
 * Drives the message and its outline through cooperating coroutines. ShowText starts TextRoutine,
 * which resets the outline, starts OutlineRoutine beside itself and then moves the text; the end
 * of the pulse starts OutlineFinalFade. The stored routine handles and tween ids let a new message
 * cancel what the last one left running, so Awake must have set the ids and the resting position
 * before the first ShowText.
 */
#include "core/notifications/NotificationTextAnimator.h"

#include <algorithm>

#include "platform/math/Random.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tweenui/UiTweens.h"

using namespace engine;

namespace {
Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}
int RandomTweenId() { return Random::Range(123456, 654321); }
}  // namespace

void NotificationTextAnimator::Awake() {
    textLocal = GetComponent<Text>();
    localTrans = dynamic_cast<RectTransform*>(transform());
    if (localTrans) startPos = localTrans->anchoredPosition();
    for (int* id : {&scrollTweenId, &slideTweenId, &outlineFadeTweenId, &fillFadeTweenId, &scaleTweenId, &pulseTweenId})
        *id = RandomTweenId();
}

void NotificationTextAnimator::StopCorNotification() {
    if (corNotification) StopCoroutine(corNotification);
}

void NotificationTextAnimator::ShowText(const std::string& msg) {
    StopCorNotification();
    // The endless scroll never finishes by itself; left alive, it would go on moving the text
    // after the position is put back.
    TweenManager::Kill(scrollTweenId);
    TweenManager::Kill(slideTweenId);
    if (localTrans) localTrans->set_anchoredPosition(startPos);
    if (textLocal) textLocal->set_text(msg);
    corNotification = StartCoroutine(TextRoutine());
}

void NotificationTextAnimator::ResetOutline() {
    // Stop the routines as well as the tweens: one still waiting would start fresh tweens after
    // this reset.
    if (corOutline) StopCoroutine(corOutline);
    if (corOutlineFinalFade) StopCoroutine(corOutlineFinalFade);
    for (int id : {outlineFadeTweenId, fillFadeTweenId, scaleTweenId, pulseTweenId}) TweenManager::Kill(id);
    if (imgOutLine) imgOutLine->set_color(WithAlpha(outlineColor, 0.0f));
    if (imgoutLineFill) imgoutLineFill->set_color(WithAlpha(outlineFillColor, 0.0f));
    if (outlineTransform) outlineTransform->set_localScale({3.0f, 3.0f, 3.0f});
}

Coroutine NotificationTextAnimator::TextRoutine() {
    ResetOutline();
    co_await WaitForSeconds{outlineDelay};
    corOutline = StartCoroutine(OutlineRoutine());
    co_await WaitForSeconds{startDelay};
    if (!localTrans || !maskTransform || !textLocal) co_return;
    const float textWidth = localTrans->rect().width;
    if (textWidth > maskTransform->rect().width) {
        const std::string& text = textLocal->text();
        // Words are counted as spaces plus one, so "a b c" has 3 and scrolls for 0.5 * 3 = 1.5
        // seconds per pass.
        const auto words = static_cast<float>(std::count(text.begin(), text.end(), ' ') + 1);
        UiTweens::AnchorPosX(localTrans, -textWidth, loopDurFactor * words)
            ->SetEase(Ease::Linear)
            ->SetLoops(-1, LoopType::Restart)
            ->SetId(scrollTweenId);
    } else {
        // With a mask 400 wide and a text 100 wide, x becomes 200 - 50 = 150; y stays at the
        // resting height.
        const Vector2 centre(maskTransform->sizeDelta().x / 2.0f - localTrans->sizeDelta().x / 2.0f, startPos.y);
        UiTweens::AnchorPos(localTrans, centre, stopTweenDuration)->SetEase(stopEase)->SetId(slideTweenId);
    }
}

Coroutine NotificationTextAnimator::OutlineRoutine() {
    if (imgOutLine)
        UiTweens::Fade(imgOutLine, 1.0f, outlineFadeDuration)
            ->SetEase(outlineFadeEase)
            ->SetDelay(outlineFadeDelay)
            ->SetId(outlineFadeTweenId);
    if (imgoutLineFill)
        UiTweens::Fade(imgoutLineFill, outlineFillColor.a, outlineFadeDuration)
            ->SetEase(outlineFadeEase)
            ->SetDelay(outlineFadeDelay)
            ->SetId(fillFadeTweenId);
    if (!outlineTransform) co_return;
    TransformTweens::Scale(outlineTransform, outlineFinalScale, outlineScaleDuration)
        ->SetEase(outlineScaleEase)
        ->SetDelay(outlineScaleDelay)
        ->SetId(scaleTweenId);
    co_await WaitForSeconds{outlineLoopDelay};
    Ref<NotificationTextAnimator> self(this);
    // Yoyo reverses on each loop, so the default count of 2 is one swing out and one back, 0.6
    // seconds in all, before OnComplete runs.
    TransformTweens::Scale(outlineTransform, outlineLoopScale, outlineLoopDuration)
        ->SetEase(outlineLoopEase)
        ->SetLoops(loopRepeatCount, LoopType::Yoyo)
        ->SetId(pulseTweenId)
        ->OnComplete([self] {
            // The tween can finish after this component was destroyed or disabled, and then no
            // routine may be started on it.
            if (self && self->isActiveAndEnabled()) self->corOutlineFinalFade = self->StartCoroutine(self->OutlineFinalFade());
        });
}

Coroutine NotificationTextAnimator::OutlineFinalFade() {
    co_await NextFrame{};
    // Reuses the ids of the fade in, so ResetOutline also cancels this fade out when a new message
    // arrives.
    if (imgOutLine) UiTweens::Fade(imgOutLine, 0.0f, 0.15f)->SetEase(Ease::OutCubic)->SetId(outlineFadeTweenId);
    if (imgoutLineFill) UiTweens::Fade(imgoutLineFill, 0.0f, 0.15f)->SetEase(Ease::OutCubic)->SetId(fillFadeTweenId);
}
