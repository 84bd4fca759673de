#pragma once
// NotificationFader: fades a group of notification widgets out and back in (bound to a UI
// event); calls while a fade runs are ignored.
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/ui/CanvasGroup.h"

class NotificationFader : public engine::MonoBehaviour {
public:
    engine::Ref<engine::CanvasGroup> notificationGroup;
    float fadeDuration = 0.5f;
    engine::Ease fadeInEase = engine::Ease::OutQuad;
    engine::Ease fadeOutEase = engine::Ease::OutQuad;
    float waitTime = 2.0f;  // from the start of the fade to transparent

    void FadeInOutNotificationGroup();

private:
    engine::Coroutine FadeInOut();
    engine::RoutineHandle corFade;
};
