/*
 * Checks which analytics events a zone or a button sends, using a recorder in place of a real
 * service. A fake character is registered as the local player, and its seated flag decides the
 * prefix of a zone event. Zones are entered by calling the trigger method directly with a tagged
 * collider, while buttons are clicked through their own event after a frame has run. The
 * recorder's list is then compared as a whole, so extra events fail too.
 */
#include "core/analytics/BeaconEventTrigger.h"
#include "core/contracts/ILocalCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Button.h"

using engine::AnalyticsEvent;

namespace {

// Stands in for the player's character.
class FakeCharacter : public engine::MonoBehaviour, public ILocalCharacter {
public:
    bool inCar = false;
    bool SeatedInCar() const override { return inCar; }
};

// Every test starts with a registered local character on foot and an empty recorder; the helpers
// add the triggers and the bodies that enter them.
class BeaconEventTriggerTest : public engine::testing::EngineTest {
protected:
    engine::AnalyticsRecorder analytics;
    FakeCharacter* character = nullptr;

    void SetUp() override {
        LoadScene("Gameplay", [this] {
            character = engine::GameObject::Create("YOU_Vozudi")->AddComponent<FakeCharacter>();
            // The trigger finds the player through this registration, not through the collider
            // that enters. That is why destroying the character later changes the result.
            ILocalCharacter::SetLocal(character);
        });
    }
    BeaconEventTrigger* Trigger(AnalyticsType type, bool withButton) {
        engine::GameObject* go = engine::GameObject::Create("Zone");
        // The button is added first, so it is already on the object when the trigger component
        // arrives. Its presence is what separates a button trigger from a zone.
        if (withButton) go->AddComponent<engine::Button>();
        auto* trigger = go->AddComponent<BeaconEventTrigger>();
        trigger->Title = "Enter Souk";
        trigger->analyticsType = type;
        trigger->ParameterTitle = "district";
        trigger->ParameterValue = "old_town";
        return trigger;
    }
    engine::Collider* Body(const std::string& tag) {
        engine::GameObject* go = engine::GameObject::Create(tag + " body");
        // The tag is all that tells these bodies apart, and it goes on the same object as the
        // collider handed to the trigger.
        go->set_tag(tag);
        return go->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(BeaconEventTriggerTest, ZoneEventsAreNamedByHowThePlayerCameIn) {
    const std::vector<engine::AnalyticsParameter> parameter = {{"district", "old_town"}};
    struct Case {
        AnalyticsType type;
        const char* tag;
        bool inCar;
        const char* name;  // null: nothing logged
    } cases[] = {
        {AnalyticsType::LogEvent, "Player", false, "Character: Enter Souk"},
        {AnalyticsType::LogEvent, "Car", true, "Car: Enter Souk"},
        {AnalyticsType::LogEvent, "Player", true, "Car: Enter Souk"},
        {AnalyticsType::EventWithParameter, "Player", false, "Character: Enter Souk"},
        {AnalyticsType::EventWithParameter, "Car", true, "Car: Enter Souk"},
        {AnalyticsType::LogEvent, "Untagged", false, nullptr},
        {AnalyticsType::LogEvent, "Police", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tag << " in car " << c.inCar);
        // Without clearing, the events of earlier rows would stay in the list and break the exact
        // comparison.
        analytics.Clear();
        character->inCar = c.inCar;
        Trigger(c.type, false)->OnTriggerEnter(Body(c.tag));
        if (!c.name) {
            EXPECT_TRUE(analytics.Events().empty());
            continue;
        }
        // The parameter is expected for EventWithParameter alone. A LogEvent trigger has the same
        // parameter fields filled in, yet must send an empty list.
        const AnalyticsEvent expected{c.name, c.type == AnalyticsType::EventWithParameter ? parameter
                                                                                       : std::vector<engine::AnalyticsParameter>{}};
        EXPECT_EQ(analytics.Events(), (std::vector<AnalyticsEvent>{expected}));
    }
}

TEST_F(BeaconEventTriggerTest, WithoutALocalCharacterAZoneLogsAWarningOnly) {
    ExpectLog(engine::LogType::Warning, "[BeaconEventTrigger]: No local player character; \"Enter Souk\" is not logged.");
    BeaconEventTrigger* trigger = Trigger(AnalyticsType::LogEvent, false);
    // The character is destroyed at once, so it is already gone when the trigger looks for it on
    // the next line.
    engine::Object::DestroyImmediate(character->gameObject());
    trigger->OnTriggerEnter(Body("Player"));
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_TRUE(log.Contains("[BeaconEventTrigger]: No local player character; \"Enter Souk\" is not logged."));
}

TEST_F(BeaconEventTriggerTest, ButtonsLogTheTitleItself) {
    BeaconEventTrigger* plain = Trigger(AnalyticsType::LogEvent, true);
    BeaconEventTrigger* withParameter = Trigger(AnalyticsType::EventWithParameter, true);
    // This trigger has no button and nothing enters it, so it must add no event of its own.
    BeaconEventTrigger* zoneOnly = Trigger(AnalyticsType::LogEvent, false);
    // The clicks come after a frame, so the triggers have had their start-up before the button
    // events fire.
    Step();
    plain->GetComponent<engine::Button>()->onClick.Invoke();
    withParameter->GetComponent<engine::Button>()->onClick.Invoke();
    (void)zoneOnly;
    // Clicks carry no Character or Car prefix even though a local character exists, and the events
    // keep the order of the clicks.
    EXPECT_EQ(analytics.Events(), (std::vector<AnalyticsEvent>{{"Enter Souk", {}},
                                                               {"Enter Souk", {{"district", "old_town"}}}}));
}

}  // namespace
