#pragma once
// Logs an analytics event when its button is pressed, or when the player walks or drives into
// its trigger zone ("Character: " or "Car: " + Title).
#include <string>

#include "platform/core/MonoBehaviour.h"

enum class AnalyticsType { LogEvent = 0, EventWithParameter = 1 };

class BeaconEventTrigger : public engine::MonoBehaviour {
public:
    std::string Title;
    AnalyticsType analyticsType = AnalyticsType::LogEvent;
    std::string ParameterTitle;
    std::string ParameterValue;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void Log(const std::string& name) const;
    void LogTitle();
};
