/*
 * Collects SDK set-up in a builder and copies it into one process-wide PushState when EndInit is
 * called; a chain that stops before EndInit records nothing. The getters read that state.
 * AnswerPermissionPrompt and OpenNotification stand for the user's actions and call the stored
 * handlers directly, before they return.
 */
#include "platform/sdk/PushNotifications.h"

#include "platform/core/StaticState.h"

namespace engine {
namespace {

struct PushState {
    bool initialized = false;
    std::string appId;
    PushNotifications::Settings settings;
    PushNotifications::OpenedHandler opened;
    PushDisplayType display = PushDisplayType::InAppAlert;
    bool promptShown = false;
    std::function<void(bool)> response;
};

PushState& Push() {
    static PushState state;
    return state;
}

}  // namespace

PushNotifications::Builder& PushNotifications::Builder::HandleNotificationOpened(OpenedHandler handler) {
    opened_ = std::move(handler);
    return *this;
}

PushNotifications::Builder& PushNotifications::Builder::WithSettings(Settings settings) {
    settings_ = std::move(settings);
    return *this;
}

void PushNotifications::Builder::EndInit() {
    PushState& push = Push();
    push.initialized = true;
    push.appId = appId_;
    push.settings = settings_;
    push.opened = opened_;
}

PushNotifications::Builder PushNotifications::StartInit(std::string appId) { return Builder(std::move(appId)); }

PushDisplayType PushNotifications::inFocusDisplaying() { return Push().display; }

void PushNotifications::set_inFocusDisplaying(PushDisplayType type) { Push().display = type; }

void PushNotifications::PromptForPushNotificationsWithUserResponse(std::function<void(bool)> response) {
    Push().promptShown = true;
    Push().response = std::move(response);
}

bool PushNotifications::IsInitialized() { return Push().initialized; }
const std::string& PushNotifications::AppId() { return Push().appId; }
const PushNotifications::Settings& PushNotifications::InitSettings() { return Push().settings; }
bool PushNotifications::HasOpenedHandler() { return static_cast<bool>(Push().opened); }
bool PushNotifications::PromptShown() { return Push().promptShown; }

// The handler is taken out of the state before it runs, so each prompt is answered at most once: a
// second answer finds null and does nothing. It also lets the handler prompt again, since the new
// response is stored after the old one was cleared. promptShown stays true.
void PushNotifications::AnswerPermissionPrompt(bool accepted) {
    auto response = std::move(Push().response);
    Push().response = nullptr;
    if (response) response(accepted);
}

void PushNotifications::OpenNotification(const PushOpenedResult& result) {
    if (Push().opened) Push().opened(result);
}

// Assigning a new PushState also brings display back to InAppAlert and drops both handlers.
void PushNotifications::ResetForTests() { Push() = PushState{}; }

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset(&PushNotifications::ResetForTests);
}  // namespace

}  // namespace engine
