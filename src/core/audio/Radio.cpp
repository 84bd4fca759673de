/*
 * Forwards button presses to static events, doing nothing while an event has no handler, and
 * closes the panel in timed steps.
 */
#include "core/audio/Radio.h"

#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr int kHideAfterMilliseconds = 500;
}  // namespace

void Radio::RadioTrigger() {
    if (OnRadioTrigger) OnRadioTrigger();
}

void Radio::NextTrigger() {
    if (OnNextTrigger) OnNextTrigger();
}

void Radio::PreviousTrigger() {
    if (OnPreviousTrigger) OnPreviousTrigger();
}

engine::Task<> Radio::RadioPanelOff() {
    engine::TransformTweens::LocalMoveY(RadioPanelObject, RadioPanelOffScreen, kSlideSeconds);
    // Matches the 0.5 s slide, so the panel isn't deactivated while it is still moving.
    co_await engine::Delay(kHideAfterMilliseconds);
    RadioPanelObject->gameObject()->SetActive(false);
    SongName->set_text("");
    NotificationHolder->SetActive(true);
}

namespace {
// Static events outlast the objects that set them, so a state reset drops the handlers left in
// them.
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    Radio::OnRadioTrigger = nullptr;
    Radio::OnNextTrigger = nullptr;
    Radio::OnPreviousTrigger = nullptr;
});
}  // namespace
