#pragma once
// The analytics SDK's start-up: the check that its dependencies are present (answered on a
// worker thread), its default application object, and the collection switch. Events go
// through Analytics::LogEvent whatever the check says.
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// The pending answer of a dependency check.
class DependencyCheck {
public:
    struct State;
    explicit DependencyCheck(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool IsCompleted() const;
    // Runs then on the main thread, in the frame after the answer arrived.
    void ContinueWithOnMainThread(std::function<void(DependencyStatus)> then) const;

private:
    std::shared_ptr<State> state_;
};

class AnalyticsApp {
public:
    // Starts the check on a worker thread.
    static DependencyCheck CheckAndFixDependenciesAsync();
    static AnalyticsApp* DefaultInstance();
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();

    // What the device answers (Available unless told otherwise: tests, builds without the
    // services).
    static void SetDependencyAnswer(DependencyStatus status);
    // Waits until every started check has answered.
    static void WaitForChecks();
    static void ResetForTests();
};

}  // namespace engine
