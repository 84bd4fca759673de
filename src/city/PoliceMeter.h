#pragma once
// PoliceMeter: two HUD bars of the police chase. The police meter fills when a chase starts and
// empties as the cool-down runs; the busted meter fills while a police car arrests the player,
// its outline pulsing from three quarters on. Driven by the crime manager and the chase driver.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"

namespace Tolvek::PoliceSystem {

class PoliceMeter : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Image> imgPoliceMeter;
    engine::Ref<engine::Image> imgBusterMeter;
    engine::Ref<engine::Outline> outLineBusted;
    float startFillDuraiton = 0.5f;
    engine::Ease startFillEase = engine::Ease::OutQuad;
    float bustedHideDuraiton = 0.5f;
    engine::Ease bustedHideEase = engine::Ease::OutQuad;
    float pulseDuration = 0.25f;
    float largPulse = 4.0f;
    float smallPulse = 1.0f;
    float totalBustedTime = 0.0f;
    int pulseTweenIDIn = 0;
    int pulseTweenIDOut = 0;
    int startFillTweenID = 0;
    int pulseHideTweenID = 0;
    engine::RoutineHandle corPulse;
    engine::RoutineHandle corPulseTween;

    void ShowPoliceMeter();
    void TweenPoliceMeter();
    void SetMeterValue(float value);
    void HidePoliceMeter();
    // Starts filling the busted bar over total seconds; a fill already running keeps its
    // counter and takes the new total. A total of 0 or less shows the bar full at once.
    void StartBustedMeter(float totalBustedTime);
    void StopBusted();
    void HideBusted();
    void ResetAllPoliceMeter();
    static int GetRandomID();

    void Start() override;

private:
    engine::Coroutine FillBusted();
    engine::Coroutine Pulse();
    void TweenOutline(float distance, int id);
};

}  // namespace Tolvek::PoliceSystem
