#pragma once
// NotificationTextAnimator: animates the notification line. Each ShowText pulses an outline
// frame (it shrinks from 3 to its resting scale while fading in, pulses, then fades out), then
// moves the text: a text wider than its mask scrolls past endlessly, one that fits slides to
// the centre. Its tweens go by ids drawn when it is created, and it stops only those.
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Easing.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class NotificationTextAnimator : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> maskTransform;
    float startDelay = 0.15f;     // between starting the pulse and moving the text
    float loopDurFactor = 0.5f;   // scroll seconds per word
    float stopTweenDuration = 0.5f;
    engine::Ease stopEase = engine::Ease::OutQuad;
    engine::Ref<engine::RectTransform> outlineTransform;
    engine::Ref<engine::Image> imgOutLine;
    engine::Ref<engine::Image> imgoutLineFill;
    engine::Color outlineColor = engine::Color::white();
    engine::Color outlineFillColor = engine::Color::white();  // its alpha is the fill's target alpha
    float outlineDelay = 0.0f;
    float outlineFinalScale = 1.0f;
    float outlineScaleDuration = 0.3f;
    float outlineScaleDelay = 0.0f;
    engine::Ease outlineScaleEase = engine::Ease::OutQuad;
    float outlineFadeDuration = 0.3f;
    float outlineFadeDelay = 0.0f;
    engine::Ease outlineFadeEase = engine::Ease::OutQuad;
    int loopRepeatCount = 2;
    float outlineLoopScale = 1.1f;
    float outlineLoopDuration = 0.3f;
    float outlineLoopDelay = 0.0f;
    engine::Ease outlineLoopEase = engine::Ease::InOutSine;

    void ShowText(const std::string& msg);
    // Stops the pending text routine.
    void StopCorNotification();

    void Awake() override;

private:
    engine::Coroutine TextRoutine();
    engine::Coroutine OutlineRoutine();
    engine::Coroutine OutlineFinalFade();
    void ResetOutline();

    engine::Ref<engine::Text> textLocal;
    engine::Ref<engine::RectTransform> localTrans;
    engine::Vector2 startPos;
    engine::RoutineHandle corNotification, corOutline, corOutlineFinalFade;
    int scrollTweenId = 0, slideTweenId = 0, outlineFadeTweenId = 0, fillFadeTweenId = 0, scaleTweenId = 0,
        pulseTweenId = 0;
};
