#pragma once
// Starts the analytics SDK once for the whole run: checks its dependencies and, when they are
// available, keeps its application object and switches collection on.
#include "platform/core/MonoBehaviour.h"
#include "platform/sdk/AnalyticsApp.h"

class BeaconInit : public engine::MonoBehaviour {
public:
    // The SDK's application object, once the dependencies are known to be available.
    engine::AnalyticsApp* app = nullptr;

    void Awake() override;
    void Start() override;

private:
    void OnDependencies(engine::DependencyStatus status);
};
