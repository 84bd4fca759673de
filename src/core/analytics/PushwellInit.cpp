/*
 * Configures the push SDK through a builder chain that ends in EndInit, then sets how
 * notifications appear and asks the player for permission.
 */
#include "core/analytics/PushwellInit.h"

#include "platform/core/Debug.h"

void PushwellInit::HandleNotificationOpened(const engine::PushOpenedResult& /*result*/) {}

void PushwellInit::Pushwell_promptForPushNotificationsResponse(bool accepted) {
    engine::Debug::Log(std::string("Pushwell_promptForPushNotificationsResponse: ") + (accepted ? "True" : "False"));
}

void PushwellInit::Start() {
    engine::PushNotifications::StartInit(PUSH_APP_ID)
        .HandleNotificationOpened(&PushwellInit::HandleNotificationOpened)
        .WithSettings({{engine::PushNotifications::kSettingAutoPrompt, false},
                       {engine::PushNotifications::kSettingInAppLaunchUrl, false}})
        .EndInit();
    engine::PushNotifications::set_inFocusDisplaying(engine::PushDisplayType::Notification);
    // Automatic prompting is switched off in the settings above, so this call is what asks; the
    // answer arrives later in the callback.
    engine::PushNotifications::PromptForPushNotificationsWithUserResponse(
        &PushwellInit::Pushwell_promptForPushNotificationsResponse);
}
