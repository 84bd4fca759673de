#pragma once
// NotificationsMan: the gameplay screen's notification bar. One line of text under a group
// icon and label; Next and Previous browse every notification shown since the scene started
// (positions in the list are the handles that RemoveNotification takes); and an action panel
// that turns in with a message and a button.
//
// Browsing wraps around and never reads past the list, however many entries were removed.
#include <string>
#include <vector>

#include "core/audio/SoundProfile.h"
#include "core/common/Callbacks.h"
#include "core/common/Instancer.h"
#include "core/notifications/NotificationTextAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

enum class NotificationType { Text = 0, TextIcon = 1 };

struct NotificationContent {
    NotificationType Type = NotificationType::Text;
    std::string Text;
    engine::Ref<engine::Sprite> Icon;  // TextIcon only
    std::string IconLabel;             // TextIcon only
    engine::Ref<engine::Sprite> GroupIcon;
    std::string GroupLabel;
};

class NotificationsMan : public ZQ::Common::Instancer<NotificationsMan> {
public:
    engine::Ref<engine::Image> NotificationIcon;
    engine::Ref<engine::Text> NotificationLabel;
    engine::Ref<engine::Button> NextBttn;
    engine::Ref<engine::Button> PreviousBttn;
    engine::Ref<engine::GameObject> TextNotificationHolder;
    engine::Ref<NotificationTextAnimator> TextNotificationText;
    engine::Ref<engine::GameObject> TextIconNotificationHolder;
    engine::Ref<engine::Text> TextIconNotificationText;
    engine::Ref<engine::Image> TextIconNotificationIcon;
    engine::Ref<engine::Text> TextIconNotificationIconLabel;
    float OpenDuration = 1.0f;  // the action panel's turn in and out
    engine::Ref<engine::Transform> NotificationActionHolder;
    engine::Ref<engine::Text> NotificationActionText;
    engine::Ref<engine::Button> NotificationActionBttn;
    engine::Ref<engine::Text> NotificationActionBttnText;
    engine::Ref<engine::Image> NotificationActionBttnIcon;
    engine::Ref<SoundProfile> NotificationSound;  // played as the action panel opens

    // Show a notification at once and return its list position (-1 without a bar).
    static int ShowTextNotification(const std::string& text, engine::Sprite* groupIcon, const std::string& groupLabel);
    static int ShowTextIconNotification(const std::string& text, engine::Sprite* icon, const std::string& iconLabel,
                                        engine::Sprite* groupIcon, const std::string& groupLabel);
    // Positions outside the list are ignored; what is on display stays until the next display.
    static void RemoveNotification(int id);
    // Dropped while the panel turns in or out.
    static void ShowActionNotification(engine::Sprite* icon, const std::string& text, const std::string& bttnText,
                                       ZQ::VoidCallback onClick);
    static void HideActionNotification(ZQ::VoidCallback onHide);

    const std::vector<NotificationContent>& Notifications() const { return notifications; }
    int CurrentNotification() const { return currentNotification; }
    bool IsShowingAction() const { return isShowingAction; }

    void Awake() override;
    // Also tells the player, on the bar, when progress is not being saved.
    void Start() override;
    void OnDestroy() override;

private:
    void OnSavingStopped(const std::string& reason);
    void ShowProgressNotSaved();
    int Add(NotificationContent content);
    void Display(const NotificationContent& content);
    void Next();
    void Previous();
    void ActionClicked();
    void ShowAction(engine::Sprite* icon, const std::string& text, const std::string& bttnText, ZQ::VoidCallback onClick);
    void HideAction(ZQ::VoidCallback onHide);

    std::vector<NotificationContent> notifications;
    int currentNotification = 0;
    ZQ::VoidCallback actionBttnCallback;
    bool isShowingAction = false;
};
