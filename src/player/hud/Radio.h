#pragma once
// The car radio panel of the gameplay HUD. It plays nothing itself: its play/stop, next and
// previous buttons raise the static events of `IRadioPanel` that the scene's AudioHandler
// answers, and the handler shows the radio's state on it. It slides in and out from its own
// button (hiding the notifications while it is open), and its button is locked while the
// notification bar shows an action notification.
#include "core/common/Instancer.h"
#include "core/contracts/IRadioPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class Radio : public ZQ::Common::Instancer<Radio>, public IRadioPanel {
public:
    static constexpr float RadioPanelOnScreen = 0.0f;
    static constexpr float RadioPanelOffScreen = 128.0f;

    engine::Ref<engine::Button> RadioStateButton;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> PreviousButton;
    engine::Ref<engine::Button> RadioPanelTrigger;
    engine::Ref<engine::Transform> RadioPanelObject;
    engine::Ref<engine::GameObject> NotificationHolder;  // none in a scene without the notification bar
    engine::Ref<engine::Text> SongName;
    // Shows Stop while the radio is on and Play while it is off.
    engine::Ref<engine::Image> PlayButtonImage;
    engine::Ref<engine::Sprite> Play;
    engine::Ref<engine::Sprite> Stop;

    // Open; flipped only by the panel button (closing from elsewhere leaves it set).
    bool panelState = false;
    engine::Vector3 TextOriginPos;  // where the song name starts its scroll

    void ShowRadioState(bool radioOn) override;
    // Shows the panel, hides the notifications and slides the panel in.
    void RadioPanelOn();
    // Slides the panel away; 0.5 s later hides it, empties the song name and shows the
    // notifications again. The wait ends with the panel.
    engine::Task<> RadioPanelOff() override;
    // Scrolls the song name across while the radio plays, pass after pass; a pass that finds the
    // radio off ends the loop.
    engine::Task<> LoopingName();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void TogglePanel();
};
