#pragma once
// The car radio panel of the gameplay HUD. It plays nothing itself: its play/stop, next and
// previous buttons raise the static events that the scene's AudioHandler answers. Here: the
// events, the play/stop image the handler sets, and closing the panel.
#include "core/common/Instancer.h"
#include "platform/core/Action.h"
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class Radio : public ZQ::Common::Instancer<Radio> {
public:
    static inline engine::Action<> OnRadioTrigger;
    static inline engine::Action<> OnNextTrigger;
    static inline engine::Action<> OnPreviousTrigger;

    static constexpr float RadioPanelOffScreen = 128.0f;

    engine::Ref<engine::Transform> RadioPanelObject;
    engine::Ref<engine::GameObject> NotificationHolder;
    engine::Ref<engine::Text> SongName;
    // Shows Stop while the radio is on and Play while it is off.
    engine::Ref<engine::Image> PlayButtonImage;
    engine::Ref<engine::Sprite> Play;
    engine::Ref<engine::Sprite> Stop;

    static void RadioTrigger();
    static void NextTrigger();
    static void PreviousTrigger();

    // Slides the panel away; 0.5 s later hides it, empties the song name and shows the
    // notifications again.
    engine::Task<> RadioPanelOff();
};
