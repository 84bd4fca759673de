#pragma once
// The car radio's panel as the scene's AudioHandler sees it. The panel itself comes with the
// player's HUD (`Radio`, which derives from this): its buttons raise the static events the
// handler answers, and the handler shows the radio's state on it and closes it when the radio
// is switched off from outside.
#include "platform/core/Action.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

class IRadioPanel {
public:
    static inline engine::Action<> OnRadioTrigger;
    static inline engine::Action<> OnNextTrigger;
    static inline engine::Action<> OnPreviousTrigger;

    static void RadioTrigger();
    static void NextTrigger();
    static void PreviousTrigger();

    // The active panel of the loaded scenes, found on first use and remembered until it is
    // destroyed; null when there is none.
    static IRadioPanel* Current();

    virtual ~IRadioPanel() = default;
    // Shows whether the radio is on (the play/stop button's picture).
    virtual void ShowRadioState(bool radioOn) = 0;
    // Slides the panel away and hides it.
    virtual engine::Task<> RadioPanelOff() = 0;

private:
    static inline engine::Ref<engine::Component> current_;
};
