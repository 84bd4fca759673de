/*
 * Passes each call on to BlackFade's static operations, so the first one may build the overlay;
 * durations are in seconds.
 */
#include "core/screens/BlackFadeHelper.h"

#include "core/screens/BlackFade.h"

using ZQ::Common::BlackFade;

void BlackFadeHelper::FadeIn(float duration) { BlackFade::FadeIn(nullptr, duration, engine::Ease::InOutSine); }

void BlackFadeHelper::FadeOut(float duration) { BlackFade::FadeOut(nullptr, duration, engine::Ease::InOutSine); }

void BlackFadeHelper::ShowImmediate() { BlackFade::ShowImmediate(); }

void BlackFadeHelper::HideImmediate() { BlackFade::HideImmediate(); }
