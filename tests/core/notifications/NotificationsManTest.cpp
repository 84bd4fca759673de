/*
 * Drives the notification bar from end to end: its list of messages, the two layouts that show
 * them, and the separate action panel with a button. Static calls add or remove entries on the
 * current bar, and the Next and Previous buttons browse them. The fixture builds the bar by hand
 * and lets it start, so each test begins with the welcome message at position 0. The action panel
 * works on its own timing and drops requests while it turns. Tests read the visible texts and
 * positions, since those are what a player would see.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/localization/Translator.h"
#include "core/notifications/NotificationsMan.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

class NotificationsManTest : public engine::testing::EngineTest {
protected:
    // The root stays inactive until every field is set, because the bar uses its buttons, texts
    // and holders once it wakes.
    void SetUp() override {
        GameObject* root = Ui("Notifications", nullptr);
        root->SetActive(false);  // wired before it wakes, as a scene is built
        bar = root->AddComponent<NotificationsMan>();
        bar->NotificationIcon = Ui("GroupIcon", root)->AddComponent<Image>();
        bar->NotificationLabel = Ui("GroupLabel", root)->AddComponent<Text>();
        bar->NextBttn = Ui("Next", root)->AddComponent<Button>();
        bar->PreviousBttn = Ui("Previous", root)->AddComponent<Button>();
        GameObject* mask = Ui("Mask", root);
        bar->TextNotificationHolder = mask;
        GameObject* line = Ui("Line", mask);
        line->AddComponent<Text>();
        bar->TextNotificationText = line->AddComponent<NotificationTextAnimator>();
        bar->TextNotificationText->maskTransform = dynamic_cast<RectTransform*>(mask->transform());
        bar->TextIconNotificationHolder = Ui("TextIcon", root);
        bar->TextIconNotificationText = Ui("Text", bar->TextIconNotificationHolder)->AddComponent<Text>();
        bar->TextIconNotificationIcon = Ui("Icon", bar->TextIconNotificationHolder)->AddComponent<Image>();
        bar->TextIconNotificationIconLabel = Ui("IconLabel", bar->TextIconNotificationHolder)->AddComponent<Text>();
        GameObject* panel = Ui("Action", root);
        bar->NotificationActionHolder = panel->transform();
        bar->NotificationActionText = Ui("Message", panel)->AddComponent<Text>();
        bar->NotificationActionBttn = Ui("Button", panel)->AddComponent<Button>();
        bar->NotificationActionBttnText = Ui("Label", panel)->AddComponent<Text>();
        bar->NotificationActionBttnIcon = Ui("ButtonIcon", panel)->AddComponent<Image>();
        bar->NotificationSound = Resources::Load<SoundProfile>("Sounds/Notification");
        root->SetActive(true);
        Step();  // the bar starts: "Welcome"
    }
    // The RectTransform is added before anything asks for the transform. The casts to
    // RectTransform in this file rely on that and would give null without it.
    static GameObject* Ui(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Reads the text-only layout. A notification with an icon appears elsewhere and does not
    // change this.
    std::string Shown() const { return bar->TextNotificationText->GetComponent<Text>()->text(); }
    ZQ::VoidCallback Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    GameObject* Panel() const { return bar->NotificationActionHolder->gameObject(); }

    NotificationsMan* bar = nullptr;
    std::vector<std::string> calls;
};

// An added entry is displayed at once, and the call returns its position; the welcome message
// holds 0, so the first one added gets 1.
TEST_F(NotificationsManTest, WelcomeComesFirstAndBrowsingWraps) {
    const std::string welcome = Translator::Get("Welcome");
    ASSERT_EQ(bar->Notifications().size(), 1u);
    EXPECT_EQ(Shown(), welcome);
    EXPECT_EQ(bar->NotificationLabel->text(), Translator::Get("Message"));
    // With a single entry there is nothing to browse, so both buttons are off until a second one
    // arrives.
    EXPECT_FALSE(bar->NextBttn->interactable());
    EXPECT_FALSE(bar->PreviousBttn->interactable());

    EXPECT_EQ(NotificationsMan::ShowTextNotification("Race started", nullptr, "Mission"), 1);
    EXPECT_EQ(Shown(), "Race started");
    EXPECT_TRUE(bar->NextBttn->interactable());
    EXPECT_TRUE(bar->PreviousBttn->interactable());
    EXPECT_EQ(NotificationsMan::ShowTextNotification("Find the car", nullptr, "Mission"), 2);

    // The display stands on position 2, the last, so the first Next wraps to 0. The walk is 0, 1,
    // 2 and 0 again, and one Previous wraps back to 2.
    const std::vector<std::string> expected = {welcome, "Race started", "Find the car", welcome};
    for (const std::string& text : expected) {
        bar->NextBttn->onClick.Invoke();
        EXPECT_EQ(Shown(), text);
    }
    bar->PreviousBttn->onClick.Invoke();
    EXPECT_EQ(Shown(), "Find the car");
    EXPECT_EQ(bar->CurrentNotification(), 2);
}

// A copy of the bar stands for the one a new scene brings. Once it has started, static calls must
// reach it alone.
TEST_F(NotificationsManTest, ANewerBarReplacesTheOlderOne) {
    NotificationsMan* newer = Object::Instantiate(bar);
    Step();
    EXPECT_EQ(NotificationsMan::Instance(), newer);
    NotificationsMan::ShowTextNotification("Race started", nullptr, "Mission");
    EXPECT_EQ(newer->Notifications().back().Text, "Race started");
    EXPECT_EQ(bar->Notifications().size(), 1u) << "the older bar hears nothing more";
}

TEST_F(NotificationsManTest, TheBarSaysWhenProgressStopsBeingSaved) {
    // Matched by its beginning, because the rest of the message holds a path that differs between
    // machines.
    ExpectLogStartingWith(LogType::Error, "[PlayerPrefs]: Progress is not being saved: no store can be kept at ");
    const std::string notSaved = Translator::Get("ProgressNotSaved");
    // A missing translation reads as "NULL:" plus the key. Without this check the test could pass
    // by comparing two such placeholders.
    ASSERT_NE(notSaved.rfind("NULL:", 0), 0u);
    // An ordinary file is put where a folder would be needed, so no store can be opened beneath
    // it.
    const std::string blocked = std::string(::testing::TempDir()) + "notifications-not-a-directory";
    std::ofstream(blocked) << "x";
    PlayerPrefs::Open(blocked + "/prefs.sqlite");  // no store can be kept there
    EXPECT_EQ(Shown(), notSaved);
    EXPECT_EQ(bar->Notifications().size(), 2u);

    // This bar was not there when the store failed, so it has to ask for the state as it starts
    // and cannot rely on the event.
    NotificationsMan* later = Object::Instantiate(bar);  // a scene starting while nothing is saved
    Step();
    EXPECT_EQ(later->Notifications().back().Text, notSaved);
    PlayerPrefs::Close();
    std::remove(blocked.c_str());
}

// The two holders take turns: showing one layout hides the other. From position 1 of 2, Next wraps
// to the welcome message, which brings the text-only layout back.
TEST_F(NotificationsManTest, TextWithIconUsesTheOtherLayout) {
    Sprite cash("Icons/Cash", "Cash", 64, 64);
    EXPECT_EQ(NotificationsMan::ShowTextIconNotification("Reward", &cash, "100", nullptr, "Shop"), 1);
    EXPECT_FALSE(bar->TextNotificationHolder->activeSelf());
    EXPECT_TRUE(bar->TextIconNotificationHolder->activeSelf());
    EXPECT_EQ(bar->TextIconNotificationText->text(), "Reward");
    EXPECT_EQ(bar->TextIconNotificationIcon->sprite(), &cash);
    EXPECT_EQ(bar->TextIconNotificationIconLabel->text(), "100");
    EXPECT_EQ(bar->NotificationLabel->text(), "Shop");
    bar->NextBttn->onClick.Invoke();
    EXPECT_TRUE(bar->TextNotificationHolder->activeSelf());
    EXPECT_FALSE(bar->TextIconNotificationHolder->activeSelf());
}

TEST_F(NotificationsManTest, RemovalShiftsTheListAndBrowsingStaysInsideIt) {
    NotificationsMan::ShowTextNotification("one", nullptr, "");
    NotificationsMan::ShowTextNotification("two", nullptr, "");
    NotificationsMan::ShowTextNotification("three", nullptr, "");  // on display, position 3
    // Positions run from 0 to 3 here, so both a negative one and 4, just past the end, are
    // ignored.
    NotificationsMan::RemoveNotification(-11001);
    NotificationsMan::RemoveNotification(4);
    EXPECT_EQ(bar->Notifications().size(), 4u);
    // Removing the first entry moves the others down: "one" goes from position 1 to 0.
    NotificationsMan::RemoveNotification(0);
    ASSERT_EQ(bar->Notifications().size(), 3u);
    EXPECT_EQ(bar->Notifications()[0].Text, "one");
    EXPECT_EQ(Shown(), "three");  // left on screen until the next display

    // The higher position goes first so that the second removal still hits the entry meant. Only
    // "one" is left, and the remembered position 3 has to be brought back inside the list, to 0,
    // when browsing resumes.
    NotificationsMan::RemoveNotification(2);
    NotificationsMan::RemoveNotification(1);  // one entry left; the shown position 3 is far past it
    bar->PreviousBttn->onClick.Invoke();
    EXPECT_EQ(Shown(), "one");
    EXPECT_EQ(bar->CurrentNotification(), 0);
    bar->NextBttn->onClick.Invoke();
    EXPECT_EQ(Shown(), "one");

    NotificationsMan::RemoveNotification(0);  // empty: browsing shows nothing new
    bar->NextBttn->onClick.Invoke();
    bar->PreviousBttn->onClick.Invoke();
    EXPECT_EQ(Shown(), "one");
    // The buttons can still be clicked with nothing in the list, so their handlers must cope with
    // an empty one.
    EXPECT_TRUE(bar->NextBttn->interactable());
    // Positions start from 0 again after the list has been emptied.
    EXPECT_EQ(NotificationsMan::ShowTextNotification("after", nullptr, ""), 0);
}

// Opening or closing the panel takes about a second, and requests made in that time are dropped,
// not queued. The callbacks recorded at the end show which requests were accepted.
TEST_F(NotificationsManTest, ActionPanelTurnsDropRequestsAndKeepItsButton) {
    std::vector<SoundProfile*> sounds;
    AudioManager::OnSFXTrigger += [&](SoundProfile* p) { sounds.push_back(p); };
    NotificationsMan::ShowActionNotification(nullptr, "Reward ready", "Claim", Note("claim"));
    ASSERT_NE(bar->NotificationSound, nullptr);
    EXPECT_EQ(sounds, std::vector<SoundProfile*>{bar->NotificationSound.get()});
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_TRUE(bar->IsShowingAction());
    // The panel starts edge-on, a quarter turn about the x axis, and turns until it lies flat.
    EXPECT_NEAR(Quaternion::Angle(Panel()->transform()->localRotation(), Quaternion::Euler(-90, 0, 0)), 0.0f, 0.01f);

    // Halfway through the turn, neither a second message nor a request to hide may get in.
    StepSeconds(0.5f);
    NotificationsMan::ShowActionNotification(nullptr, "Other", "Other", Note("other"));  // dropped
    NotificationsMan::HideActionNotification(Note("hidden early"));                       // dropped
    StepSeconds(0.6f);
    EXPECT_FALSE(bar->IsShowingAction());
    EXPECT_NEAR(Quaternion::Angle(Panel()->transform()->localRotation(), Quaternion::identity()), 0.0f, 0.01f);
    EXPECT_EQ(bar->NotificationActionText->text(), "Reward ready");
    bar->NotificationActionBttn->onClick.Invoke();
    EXPECT_TRUE(Panel()->activeSelf());  // the button leaves the panel open

    // The panel is at rest now, so this request is accepted, and its callback has run by the time
    // the panel is gone.
    NotificationsMan::HideActionNotification(Note("hidden"));
    StepSeconds(1.1f);
    EXPECT_FALSE(Panel()->activeSelf());
    // The button object still exists while hidden, so a click on it must not claim the reward a
    // second time.
    bar->NotificationActionBttn->onClick.Invoke();  // its callback went with the panel
    EXPECT_EQ(calls, (std::vector<std::string>{"claim", "hidden"}));
    EXPECT_EQ(sounds.size(), 1u);  // the dropped request played nothing
}

// Eight words at half a second each make a pass of 4 s, which is 80 frames of 0.05 s.
TEST_F(NotificationsManTest, AWideTextScrollsAPassPerHalfSecondAWordAndANarrowOneSlidesToTheCentre) {
    NotificationTextAnimator* line = bar->TextNotificationText;
    auto* rect = dynamic_cast<RectTransform*>(line->transform());
    dynamic_cast<RectTransform*>(bar->TextNotificationHolder->transform())->set_sizeDelta({300, 40});

    // At 500 wide the text does not fit the 300 wide mask, so it scrolls.
    rect->set_sizeDelta({500, 40});
    NotificationsMan::ShowTextNotification("one two three four five six seven eight", nullptr, "");
    std::vector<int> wraps;
    float last = rect->anchoredPosition().x;
    // 200 frames are 10 s, long enough for two passes to end and the gap between them to be
    // measured.
    for (int frame = 0; frame < 200; ++frame) {
        Step(1, 0.05f);
        const float x = rect->anchoredPosition().x;
        // The text moves left, so x falls from frame to frame. A jump of more than 100 to the
        // right can only be the start of a new pass.
        if (x > last + 100.0f) wraps.push_back(frame);
        last = x;
    }
    ASSERT_GE(wraps.size(), 2u);
    EXPECT_NEAR(wraps[1] - wraps[0], 80, 1);  // 4 s of 0.05 s frames
    EXPECT_LT(last, 0.0f);

    // Now the text is narrower than the mask, so it slides into place once and stops there.
    rect->set_sizeDelta({100, 40});
    NotificationsMan::ShowTextNotification("short", nullptr, "");
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));  // back at its start
    StepSeconds(1.0f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 0));  // 300 / 2 - 100 / 2
}

}  // namespace
