/*
 * Keeps its object alive across scene loads and brings up the analytics SDK through an
 * asynchronous dependency check. Start launches the check and OnDependencies takes its result; app
 * stays null unless that result is Available.
 */
#include "core/analytics/BeaconInit.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void BeaconInit::Awake() { DontDestroyOnLoad(gameObject()); }

void BeaconInit::Start() {
    // The SDK answers on a worker thread; the answer is handled on the main thread.
    engine::Ref<BeaconInit> self(this);
    // The component may be destroyed before the check answers, so the callback tests its Ref
    // first.
    engine::AnalyticsApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread([self](engine::DependencyStatus status) {
        if (self) self->OnDependencies(status);
    });
}

void BeaconInit::OnDependencies(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        engine::Debug::LogError(std::string("Could not resolve all Beacon dependencies: ") +
                                engine::DependencyStatusName(status));
        return;
    }
    app = engine::AnalyticsApp::DefaultInstance();
    engine::AnalyticsApp::SetAnalyticsCollectionEnabled(true);
}
