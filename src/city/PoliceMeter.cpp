/*
 * Drives two HUD fill bars with tweens and coroutines. The police bar is tweened to full or set
 * directly by the caller, while the busted bar is filled frame by frame by FillBusted, which
 * starts Pulse on the outline near the end. The tween ids drawn in Start let later calls kill a
 * tween that would go on writing the same bar, and the routine handles keep a second fill or pulse
 * from starting beside a running one.
 */
#include "city/PoliceMeter.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/tween/TweenManager.h"
#include "platform/tweenui/UiTweens.h"

namespace Tolvek::PoliceSystem {

namespace {
constexpr float kPulseFrom = 0.75f;
}  // namespace

int PoliceMeter::GetRandomID() { return engine::Random::Range(123456, 654321); }

void PoliceMeter::Start() {
    pulseTweenIDIn = GetRandomID();
    pulseTweenIDOut = GetRandomID();
    startFillTweenID = GetRandomID();
    pulseHideTweenID = GetRandomID();
}

void PoliceMeter::ShowPoliceMeter() { TweenPoliceMeter(); }

void PoliceMeter::TweenPoliceMeter() {
    if (!imgPoliceMeter) return;
    engine::UiTweens::FillAmount(imgPoliceMeter.get(), 1.0f, startFillDuraiton)
        ->SetEase(startFillEase)
        ->SetId(startFillTweenID);
}

void PoliceMeter::SetMeterValue(float value) {
    if (imgPoliceMeter) imgPoliceMeter->set_fillAmount(engine::Mathf::Clamp01(value));
}

void PoliceMeter::HidePoliceMeter() {
    if (imgPoliceMeter) imgPoliceMeter->set_fillAmount(0.0f);
}

void PoliceMeter::StartBustedMeter(float total) {
    totalBustedTime = total;
    // The fade-out begun by an earlier StopBusted may still be lowering this bar; left alive, it
    // would fight the new fill.
    engine::TweenManager::Kill(pulseHideTweenID);
    if (!corPulse.IsRunning()) corPulse = StartCoroutine(FillBusted());
}

engine::Coroutine PoliceMeter::FillBusted() {
    float counter = 0.0f;
    float fill = 0.0f;
    while (counter <= totalBustedTime) {
        // A total of 0 would divide 0 by 0: nothing is left to wait for, the bar is full.
        if (totalBustedTime <= 0.0f) break;
        fill = counter / totalBustedTime;
        if (imgBusterMeter) imgBusterMeter->set_fillAmount(fill);
        co_await engine::NextFrame{};
        counter += engine::Time::deltaTime;
        // fill still holds the value shown before the frame wait: with a total of 4 s, the pulse
        // starts after a frame drawn at a counter of 3 s or more.
        if (fill >= kPulseFrom && !corPulseTween.IsRunning()) corPulseTween = StartCoroutine(Pulse());
    }
    if (imgBusterMeter) imgBusterMeter->set_fillAmount(1.0f);
}

void PoliceMeter::TweenOutline(float distance, int id) {
    if (!outLineBusted) return;
    engine::Outline* outline = outLineBusted.get();
    engine::TweenManager::To<engine::Vector2>([outline] { return outline->effectDistance(); },
                                              [outline](engine::Vector2 v) { outline->set_effectDistance(v); },
                                              engine::Vector2{distance, distance}, pulseDuration)
        ->SetTarget(outline)
        ->SetId(id);
}

// Loops without end, so it outlives FillBusted and goes on round the full bar until StopBusted.
// Each wait matches the tween's length: one swing out and back takes 0.5 s by default.
engine::Coroutine PoliceMeter::Pulse() {
    while (true) {
        TweenOutline(largPulse, pulseTweenIDIn);
        co_await engine::WaitForSeconds{pulseDuration};
        TweenOutline(smallPulse, pulseTweenIDOut);
        co_await engine::WaitForSeconds{pulseDuration};
    }
}

void PoliceMeter::StopBusted() {
    if (corPulse.IsRunning()) StopCoroutine(corPulse);
    if (corPulseTween.IsRunning()) StopCoroutine(corPulseTween);
    HideBusted();
    if (outLineBusted) outLineBusted->set_effectDistance({smallPulse, smallPulse});
    corPulse = {};
    corPulseTween = {};
    // Stopping Pulse does not end the tween it started last, so both are killed by id.
    engine::TweenManager::Kill(pulseTweenIDIn);
    engine::TweenManager::Kill(pulseTweenIDOut);
}

void PoliceMeter::HideBusted() {
    if (!imgBusterMeter) return;
    engine::UiTweens::FillAmount(imgBusterMeter.get(), 0.0f, bustedHideDuraiton)
        ->SetEase(bustedHideEase)
        ->SetId(pulseHideTweenID);
}

void PoliceMeter::ResetAllPoliceMeter() {
    // Killed first, or a start fill still running would lift the bar again after it is set to 0.
    engine::TweenManager::Kill(startFillTweenID);
    HidePoliceMeter();
    StopBusted();
}

}  // namespace Tolvek::PoliceSystem
