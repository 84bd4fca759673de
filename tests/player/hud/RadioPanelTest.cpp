/*
 * Tests the radio panel together with the real radio handler of the sound scene. Build() sets the
 * scene up and fills the radio pointer through BuildRadio, so it comes first in each test; a Step
 * then lets the components start. Button events are raised directly, simulated time is advanced,
 * and the panel, notifications, sound source and analytics events are read back. Sliding and
 * closing take time, so many checks depend on how many seconds have been stepped.
 */
#include "../../core/audio/AudioScene.h"
#include "core/notifications/NotificationsMan.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/hud/Radio.h"

namespace {

// The sound scene with the HUD's radio panel in it.
class RadioPanelTest : public AudioScene {
protected:
    engine::AnalyticsRecorder analytics;
    Radio* radio = nullptr;
    engine::Sprite play{"Radio/Play", "Play", 64, 64};
    engine::Sprite stop{"Radio/Stop", "Stop", 64, 64};

    // Wires the panel's objects by hand. The pointer stays null until this has run, so a test must
    // not touch the radio before Build().
    void BuildRadio() override {
        engine::GameObject* hud = engine::GameObject::Create("Radio");
        radio = hud->AddComponent<Radio>();
        engine::GameObject* panel = engine::GameObject::Create("RadioPanel");
        // The panel hangs under the radio's object and goes when that is destroyed. The
        // notification holder is left outside, which lets a test look at it afterwards.
        panel->transform()->SetParent(hud->transform());
        radio->RadioPanelObject = panel->transform();
        radio->NotificationHolder = engine::GameObject::Create("NotificationHolder");
        radio->NotificationHolder->SetActive(false);
        engine::GameObject* song = engine::GameObject::Create("SongName");
        song->AddComponent<engine::RectTransform>();
        radio->SongName = song->AddComponent<engine::Text>();
        radio->RadioStateButton = engine::GameObject::Create("RadioStateButton")->AddComponent<engine::Button>();
        radio->NextButton = engine::GameObject::Create("NextButton")->AddComponent<engine::Button>();
        radio->PreviousButton = engine::GameObject::Create("PreviousButton")->AddComponent<engine::Button>();
        radio->RadioPanelTrigger = engine::GameObject::Create("RadioPanelTrigger")->AddComponent<engine::Button>();
        radio->PlayButtonImage = engine::GameObject::Create("PlayButton")->AddComponent<engine::Image>();
        radio->Play = &play;
        radio->Stop = &stop;
    }

    // Raises the click event itself, without any pointer input.
    void Press() { radio->RadioPanelTrigger->onClick.Invoke(); }
    bool PanelShown() const { return radio->RadioPanelObject->gameObject()->activeSelf(); }
    bool NotificationsShown() const { return radio->NotificationHolder->activeSelf(); }
    // Flattens the logged events into "name=value" strings in order, and fails the test if an
    // event other than the radio button's was logged. A parameter that does not hold a string
    // makes std::get throw.
    std::vector<std::string> States() const {
        std::vector<std::string> states;
        for (const auto& event : analytics.Events()) {
            EXPECT_EQ(event.name, "btn_radio");
            for (const auto& parameter : event.parameters) states.push_back(parameter.name + "=" + std::get<std::string>(parameter.value));
        }
        return states;
    }
};

TEST_F(RadioPanelTest, PanelButtonSlidesThePanelInAndOutAndLogsIt) {
    Build();
    // Puts the closed state in place by hand: panel hidden and off screen, notifications visible.
    // The first press must therefore open it.
    radio->RadioPanelObject->gameObject()->SetActive(false);
    radio->NotificationHolder->SetActive(true);
    radio->RadioPanelObject->set_localPosition({0.0f, Radio::RadioPanelOffScreen, 0.0f});
    Step();

    Press();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(NotificationsShown());
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(radio->RadioPanelObject->localPosition().y, Radio::RadioPanelOnScreen);

    // Filled in so that the empty name expected after closing shows that the close cleared it.
    radio->SongName->set_text("Night Souk");
    Press();
    StepSeconds(0.45f);  // still sliding: the notifications stay hidden
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(NotificationsShown());
    // The two waits bracket the end of the close: at 0.45 s the panel is still there, at 0.55 s it
    // is gone.
    StepSeconds(0.1f);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(NotificationsShown());
    EXPECT_EQ(radio->SongName->text(), "");
    EXPECT_FLOAT_EQ(radio->RadioPanelObject->localPosition().y, Radio::RadioPanelOffScreen);
    EXPECT_EQ(States(), (std::vector<std::string>{"state=show", "state=hide"}));
}

TEST_F(RadioPanelTest, GettingOutOfTheCarSwitchesTheRadioOffAndClosesThePanel) {
    Build();
    Step();
    // A toggle: the radio is off at this point, so this call starts it.
    Radio::RadioTrigger();
    ASSERT_TRUE(handler->RadioSource->isPlaying());
    radio->SongName->set_text("Night Souk");
    // Sound, state and button icon change at once, while the panel needs about half a second to
    // slide away.
    handler->TurnOffRadio();
    EXPECT_FALSE(handler->RadioState());
    EXPECT_FALSE(handler->RadioSource->isPlaying());
    EXPECT_EQ(radio->PlayButtonImage->sprite(), &play);
    StepSeconds(0.45f);
    EXPECT_TRUE(radio->RadioPanelObject->gameObject()->activeSelf());
    EXPECT_FALSE(radio->NotificationHolder->activeSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(radio->RadioPanelObject->gameObject()->activeSelf());
    EXPECT_TRUE(radio->NotificationHolder->activeSelf());
    EXPECT_EQ(radio->SongName->text(), "");
    EXPECT_FLOAT_EQ(radio->RadioPanelObject->localPosition().y, Radio::RadioPanelOffScreen);
}

TEST_F(RadioPanelTest, AfterLeavingTheCarTheFirstPressClosesAgainAndTheNextOpens) {
    Build();
    Step();
    Press();
    StepSeconds(0.6f);
    handler->TurnOffRadio();  // getting out of the car closes the panel from outside
    StepSeconds(0.6f);
    ASSERT_FALSE(PanelShown());
    // Closing from outside leaves this flag as it was, so the panel still counts as open. That is
    // why the next press runs the close again.
    EXPECT_TRUE(radio->panelState);

    Press();
    StepSeconds(0.6f);
    EXPECT_FALSE(PanelShown());
    Press();
    EXPECT_TRUE(PanelShown());
    // The close from outside logs nothing. The three entries come from the three presses: open,
    // close again, open.
    EXPECT_EQ(States(), (std::vector<std::string>{"state=show", "state=hide", "state=show"}));
}

TEST_F(RadioPanelTest, ButtonsPlayStepTracksAndStop) {
    Build();
    Step();
    radio->RadioStateButton->onClick.Invoke();
    ASSERT_TRUE(handler->RadioState());
    EXPECT_EQ(radio->PlayButtonImage->sprite(), &stop);
    ASSERT_TRUE(handler->RadioSource->isPlaying());
    // Copied as text, because the source's clip changes with the next button.
    const std::string first = handler->RadioSource->clip()->name();

    radio->NextButton->onClick.Invoke();
    const std::string second = handler->RadioSource->clip()->name();
    EXPECT_NE(second, first);
    // One step back undoes one step forward, so the first track must return.
    radio->PreviousButton->onClick.Invoke();
    EXPECT_EQ(handler->RadioSource->clip()->name(), first);

    radio->RadioStateButton->onClick.Invoke();
    EXPECT_FALSE(handler->RadioState());
    EXPECT_FALSE(handler->RadioSource->isPlaying());
    EXPECT_EQ(radio->PlayButtonImage->sprite(), &play);
}

TEST_F(RadioPanelTest, APanelInASceneWithoutNotificationsOpensAndCloses) {
    Build();
    // Cleared before the first step, so the radio never runs a frame with a holder.
    radio->NotificationHolder = nullptr;
    Step();
    Press();
    EXPECT_TRUE(PanelShown());
    StepSeconds(0.6f);
    Press();
    StepSeconds(0.6f);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(States(), (std::vector<std::string>{"state=show", "state=hide"}));
}

TEST_F(RadioPanelTest, PanelButtonIsLockedWhileAnActionNotificationShows) {
    Build();
    engine::GameObject* action = engine::GameObject::Create("Action");
    auto* bar = engine::GameObject::Create("Notifications")->AddComponent<NotificationsMan>();
    bar->NotificationActionHolder = action->transform();
    action->SetActive(false);
    // The lock follows the action object's visibility as frames run, so a step is needed after
    // each change before the button is read.
    Step();
    EXPECT_TRUE(radio->RadioPanelTrigger->interactable());
    action->SetActive(true);
    Step();
    EXPECT_FALSE(radio->RadioPanelTrigger->interactable());
    action->SetActive(false);
    Step();
    EXPECT_TRUE(radio->RadioPanelTrigger->interactable());
}

TEST_F(RadioPanelTest, ClosingWaitEndsWithThePanel) {
    Build();
    Step();
    Press();
    StepSeconds(0.6f);
    Press();
    // Stops partway through the close, which needs about half a second, so the wait is still
    // pending when the radio is destroyed.
    StepSeconds(0.2f);
    // Saved now, since the radio must not be read once it has been destroyed.
    engine::GameObject* notifications = radio->NotificationHolder;
    engine::Object::Destroy(radio->gameObject());
    StepSeconds(1.0f);
    // The hidden notifications are not shown again by a panel that is gone.
    EXPECT_FALSE(notifications->activeSelf());
}

TEST_F(RadioPanelTest, SongNameScrollsWhileTheRadioPlaysAndAPassFinishesFirst) {
    Build();
    Step();
    radio->LoopingName();  // radio off: nothing moves
    StepSeconds(1.0f);
    // Still at its untouched position of 0; the start at -190 applies only once a pass has put the
    // name back.
    EXPECT_FLOAT_EQ(radio->SongName->transform()->localPosition().x, 0.0f);

    Radio::RadioTrigger();
    radio->LoopingName();
    // The name travels from left to right. After 12.5 s it is between -190 and 0, early in the
    // second pass.
    StepSeconds(12.5f);  // the first pass ended and put the name back; the second is under way
    EXPECT_GT(radio->SongName->transform()->localPosition().x, -190.0f);
    EXPECT_LT(radio->SongName->transform()->localPosition().x, 0.0f);
    Radio::RadioTrigger();  // off: the waiting pass still runs to its end
    // At 23.5 s in total the second pass is near its right end, beyond 400, although the radio was
    // switched off 11 s earlier.
    StepSeconds(11.0f);
    EXPECT_GT(radio->SongName->transform()->localPosition().x, 400.0f);
    StepSeconds(2.0f);  // back at the start, and no further pass
    EXPECT_FLOAT_EQ(radio->SongName->rectTransform()->anchoredPosition().x, -190.0f);
    // Three more seconds without movement rule out a third pass.
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(radio->SongName->rectTransform()->anchoredPosition().x, -190.0f);
}

}  // namespace
