/*
 * Turns a button press or a trigger-zone entry into an analytics event. Start connects the button,
 * if the object has one, to LogTitle, which sends the bare Title, while OnTriggerEnter puts a
 * prefix before it. Both paths end in Log, where analyticsType decides whether the parameter pair
 * goes along.
 */
#include "core/analytics/BeaconEventTrigger.h"

#include "core/contracts/ILocalCharacter.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"

void BeaconEventTrigger::Log(const std::string& name) const {
    switch (analyticsType) {
        case AnalyticsType::LogEvent: engine::Analytics::LogEvent(name); break;
        case AnalyticsType::EventWithParameter:
            engine::Analytics::LogEvent(name, {{ParameterTitle, ParameterValue}});
            break;
    }
}

void BeaconEventTrigger::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    if (analyticsType != AnalyticsType::LogEvent && analyticsType != AnalyticsType::EventWithParameter) return;
    button->onClick.AddListener(engine::Bind(this, &BeaconEventTrigger::LogTitle));
}

void BeaconEventTrigger::LogTitle() { Log(Title); }

void BeaconEventTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other->CompareTag("Player") && !other->CompareTag("Car")) return;
    const ILocalCharacter* local = ILocalCharacter::Local();
    if (!local) {
        engine::Debug::LogWarning("[BeaconEventTrigger]: No local player character; \"" + Title + "\" is not logged.",
                                  this);
        return;
    }
    // The prefix follows the local character's seat, not the tag of the collider that entered.
    Log((local->SeatedInCar() ? "Car: " : "Character: ") + Title);
}
