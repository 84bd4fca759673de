/*
 * Slides the radio panel in and out and scrolls the song name. A press on the panel button goes
 * through TogglePanel, which flips panelState and then starts RadioPanelOn or RadioPanelOff. The
 * tweens run on their own while the tasks wait a matching time before they tidy up, so each
 * duration exists twice, in seconds and in milliseconds.
 */
#include "player/hud/Radio.h"

#include "core/audio/AudioHandler.h"
#include "core/notifications/NotificationsMan.h"
#include "platform/core/Transform.h"
#include "platform/sdk/Analytics.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kSlideSeconds = 0.5f;
// Must match kSlideSeconds (0.5 s = 500 ms): a shorter wait would hide the panel in the middle of
// its slide.
constexpr int kHideAfterMilliseconds = 500;
constexpr float kNameScrollEndX = 500.0f;
constexpr float kNameScrollSeconds = 12.0f;
// The same 12 seconds as kNameScrollSeconds; change the two together.
constexpr int kNameScrollMilliseconds = 12000;
}  // namespace

// The origin is fixed here and not read from the scene, so moving the song name in the layout
// means changing these numbers too.
void Radio::Awake() { TextOriginPos = engine::Vector3(-190.0f, 9.6f, 0.0f); }

void Radio::Start() {
    if (RadioStateButton) RadioStateButton->onClick.AddListener(&Radio::RadioTrigger);
    if (NextButton) NextButton->onClick.AddListener(&Radio::NextTrigger);
    if (PreviousButton) PreviousButton->onClick.AddListener(&Radio::PreviousTrigger);
    if (RadioPanelTrigger) RadioPanelTrigger->onClick.AddListener(engine::Bind(this, &Radio::TogglePanel));
}

void Radio::Update() {
    if (!RadioPanelTrigger) return;
    NotificationsMan* notifications = NotificationsMan::Instance();
    const bool actionShown = notifications && notifications->NotificationActionHolder &&
                             notifications->NotificationActionHolder->gameObject()->activeInHierarchy();
    // Checked anew each frame, so the button unlocks by itself once the action notification goes.
    // Without a notification manager it stays usable.
    RadioPanelTrigger->set_interactable(!actionShown);
}

void Radio::TogglePanel() {
    const bool wasOpen = panelState;
    panelState = !panelState;
    if (wasOpen) {
        RadioPanelOff();
    } else {
        RadioPanelOn();
    }
    // panelState is already flipped here, so the event reports the new state: "show" for a press
    // that opened the panel.
    engine::Analytics::LogEvent("btn_radio", {{"state", panelState ? "show" : "hide"}});
}

void Radio::ShowRadioState(bool radioOn) {
    if (PlayButtonImage) PlayButtonImage->set_sprite(radioOn ? Stop : Play);
}

void Radio::RadioPanelOn() {
    // The panel is activated before the tween starts, so the whole slide is seen. RadioPanelObject
    // must be set; NotificationHolder may be missing.
    RadioPanelObject->gameObject()->SetActive(true);
    if (NotificationHolder) NotificationHolder->SetActive(false);
    engine::TransformTweens::LocalMoveY(RadioPanelObject, RadioPanelOnScreen, kSlideSeconds);
}

engine::Task<> Radio::RadioPanelOff() {
    engine::TransformTweens::LocalMoveY(RadioPanelObject, RadioPanelOffScreen, kSlideSeconds);
    co_await engine::Delay(kHideAfterMilliseconds);
    RadioPanelObject->gameObject()->SetActive(false);
    SongName->set_text("");
    if (NotificationHolder) NotificationHolder->SetActive(true);
}

engine::Task<> Radio::LoopingName() {
    const AudioHandler* handler = AudioHandler::Instance();
    // The radio's state is read only at the start of a pass, so a radio switched off midway lets
    // the name finish its current 12 seconds.
    if (!handler || !handler->RadioState()) co_return;
    auto scroll = engine::TransformTweens::LocalMoveX(SongName->transform(), kNameScrollEndX, kNameScrollSeconds);
    co_await engine::Delay(kNameScrollMilliseconds);
    // The wait and the scroll end in the same frame: finish the scroll first, so the name is
    // put back after it and not left at the far end.
    if (scroll->IsActive()) scroll->Complete();
    SongName->rectTransform()->set_anchoredPosition({TextOriginPos.x, TextOriginPos.y});
    LoopingName();
}
