#pragma once
// Starts the push-notification SDK with the build's application id and asks the player for
// permission to show notifications.
#include "platform/core/MonoBehaviour.h"
#include "platform/sdk/PushNotifications.h"

class PushwellInit : public engine::MonoBehaviour {
public:
    // Opened notifications need nothing of the game.
    static void HandleNotificationOpened(const engine::PushOpenedResult& result);
    static void Pushwell_promptForPushNotificationsResponse(bool accepted);

    void Start() override;
};
