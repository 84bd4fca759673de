/*
 * Runs at most one coroutine that fades the group to alpha 0 and later back to 1.
 */
#include "core/notifications/NotificationFader.h"

#include "platform/tweenui/UiTweens.h"

using namespace engine;

void NotificationFader::FadeInOutNotificationGroup() {
    if (corFade.IsRunning() || !notificationGroup) return;
    corFade = StartCoroutine(FadeInOut());
}

Coroutine NotificationFader::FadeInOut() {
    UiTweens::Fade(notificationGroup, 0.0f, fadeDuration)->SetEase(fadeInEase);
    co_await WaitForSeconds{waitTime};
    if (notificationGroup) UiTweens::Fade(notificationGroup, 1.0f, fadeDuration)->SetEase(fadeOutEase);
    // Keeps corFade running through the fade back, so with the defaults a new call is accepted
    // after 2.5 seconds.
    co_await WaitForSeconds{fadeDuration};
}
