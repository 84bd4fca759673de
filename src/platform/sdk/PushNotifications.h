#pragma once
// The push-notification SDK stand-in: it records its initialisation (application id, settings,
// the opened-notification handler), how notifications show while the game is in front, and the
// permission prompt. The user's answer to the prompt and opened notifications are fed in
// (tests, scripted runs) and reach the handlers on the calling thread.
#include <functional>
#include <map>
#include <string>

namespace engine {

enum class PushDisplayType { None, InAppAlert, Notification };

struct PushOpenedResult {
    std::string notificationId;
    std::string actionId;
};

class PushNotifications {
public:
    using OpenedHandler = std::function<void(const PushOpenedResult&)>;
    using Settings = std::map<std::string, bool>;
    static constexpr const char* kSettingAutoPrompt = "auto_prompt";
    static constexpr const char* kSettingInAppLaunchUrl = "in_app_launch_url";

    class Builder {
    public:
        Builder& HandleNotificationOpened(OpenedHandler handler);
        Builder& WithSettings(Settings settings);
        void EndInit();

    private:
        friend class PushNotifications;
        explicit Builder(std::string appId) : appId_(std::move(appId)) {}
        std::string appId_;
        OpenedHandler opened_;
        Settings settings_;
    };

    static Builder StartInit(std::string appId);
    static PushDisplayType inFocusDisplaying();
    static void set_inFocusDisplaying(PushDisplayType type);
    static void PromptForPushNotificationsWithUserResponse(std::function<void(bool)> response);

    // What was recorded.
    static bool IsInitialized();
    static const std::string& AppId();
    static const Settings& InitSettings();
    static bool HasOpenedHandler();
    static bool PromptShown();

    // The user answers the prompt / opens a notification.
    static void AnswerPermissionPrompt(bool accepted);
    static void OpenNotification(const PushOpenedResult& result);
    static void ResetForTests();
};

}  // namespace engine
