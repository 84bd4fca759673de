/*
 * Runs the dependency check on worker threads and brings its answer back to the main thread.
 * CheckAndFixDependenciesAsync starts a worker that calls State::Answer, and both the worker and
 * the returned DependencyCheck hold that state, so either may go first. Callbacks are posted to
 * MainThreadQueue, whether they were added before or after the answer. One SdkState holds the
 * configured answer, the collection switch and the threads still to be joined.
 */
#include "platform/sdk/AnalyticsApp.h"

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/StaticState.h"
#include "platform/sdk/MainThreadQueue.h"

namespace engine {

struct DependencyCheck::State {
    std::mutex mutex;
    std::optional<DependencyStatus> answer;
    std::vector<std::function<void(DependencyStatus)>> continuations;

    void Answer(DependencyStatus status) {
        std::vector<std::function<void(DependencyStatus)>> waiting;
        {
            // Setting the answer and taking the callbacks under one lock means a callback added at
            // the same time is either taken here or finds the answer itself, so none is lost or
            // run twice.
            std::lock_guard lock(mutex);
            answer = status;
            waiting.swap(continuations);
        }
        for (auto& then : waiting) MainThreadQueue::Post([then = std::move(then), status] { then(status); });
    }
};

namespace {

struct SdkState {
    std::mutex mutex;
    DependencyStatus deviceAnswer = DependencyStatus::Available;
    bool collectionEnabled = false;
    std::vector<std::thread> workers;

    // A std::thread destroyed while joinable ends the program, so the workers are joined first.
    ~SdkState() { Join(); }
    void Join() {
        std::vector<std::thread> running;
        {
            std::lock_guard lock(mutex);
            // The list is taken under the lock but joined outside it, so new checks can start
            // meanwhile; those aren't waited for.
            running.swap(workers);
        }
        for (auto& worker : running) worker.join();
    }
};

SdkState& Sdk() {
    static SdkState state;
    return state;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

bool DependencyCheck::IsCompleted() const {
    std::lock_guard lock(state_->mutex);
    return state_->answer.has_value();
}

void DependencyCheck::ContinueWithOnMainThread(std::function<void(DependencyStatus)> then) const {
    std::optional<DependencyStatus> answer;
    {
        std::lock_guard lock(state_->mutex);
        answer = state_->answer;
        if (!answer) state_->continuations.push_back(std::move(then));
    }
    // Even a known answer goes through the queue, so then doesn't run inside this call.
    if (answer) MainThreadQueue::Post([then = std::move(then), status = *answer] { then(status); });
}

DependencyCheck AnalyticsApp::CheckAndFixDependenciesAsync() {
    MainThreadQueue::Attach();
    SdkState& sdk = Sdk();
    auto state = std::make_shared<DependencyCheck::State>();
    std::lock_guard lock(sdk.mutex);
    // Read now, so a later SetDependencyAnswer doesn't change a check already started.
    const DependencyStatus answer = sdk.deviceAnswer;
    sdk.workers.emplace_back([state, answer] { state->Answer(answer); });
    return DependencyCheck(state);
}

AnalyticsApp* AnalyticsApp::DefaultInstance() {
    static AnalyticsApp app;
    return &app;
}

void AnalyticsApp::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(Sdk().mutex);
    Sdk().collectionEnabled = enabled;
}

bool AnalyticsApp::AnalyticsCollectionEnabled() {
    std::lock_guard lock(Sdk().mutex);
    return Sdk().collectionEnabled;
}

void AnalyticsApp::SetDependencyAnswer(DependencyStatus status) {
    std::lock_guard lock(Sdk().mutex);
    Sdk().deviceAnswer = status;
}

void AnalyticsApp::WaitForChecks() { Sdk().Join(); }

void AnalyticsApp::ResetForTests() {
    SdkState& sdk = Sdk();
    // Join takes the same mutex, so it must come before the lock.
    sdk.Join();
    std::lock_guard lock(sdk.mutex);
    sdk.deviceAnswer = DependencyStatus::Available;
    sdk.collectionEnabled = false;
}

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset(&AnalyticsApp::ResetForTests);
}  // namespace

}  // namespace engine
