/*
 * Appends each new notification to one list and displays one entry at a time, while a separate
 * action panel turns in and out. The static calls forward to the current instance and do nothing
 * without one. Add, Next and Previous set currentNotification first and then pass the entry to
 * Display, which fills the widgets. Both panel animations share isShowingAction as a lock, so a
 * show and a hide can't overlap.
 */
#include "core/notifications/NotificationsMan.h"

#include "core/audio/AudioManager.h"
#include "core/localization/Icons.h"
#include "core/localization/Translator.h"
#include "core/ui/Widgets.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TransformTweens.h"

using namespace engine;
using ZQ::VoidCallback;
using namespace ZQ::Widgets;

namespace {
// A quarter turn about the x axis, where a flat panel facing the viewer has no visible area;
// ShowAction starts from it and HideAction ends at it.
const Vector3 kEdgeOn(-90.0f, 0.0f, 0.0f);
}  // namespace

void NotificationsMan::Awake() {
    ReplaceInstance();
    // Browsing needs two entries, so both buttons stay off until Add has stored the second.
    SetInteractable(NextBttn, false);
    SetInteractable(PreviousBttn, false);
    if (NextBttn) NextBttn->onClick.AddListener(Bind(this, &NotificationsMan::Next));
    if (PreviousBttn) PreviousBttn->onClick.AddListener(Bind(this, &NotificationsMan::Previous));
    if (NotificationActionBttn) NotificationActionBttn->onClick.AddListener(Bind(this, &NotificationsMan::ActionClicked));
    SetActive(TextIconNotificationHolder, false);
    if (NotificationActionHolder) NotificationActionHolder->gameObject()->SetActive(false);
}

void NotificationsMan::Start() {
    ShowTextNotification(Translator::Get("Welcome"), Icons::GetIcon("Message"), Translator::Get("Message"));
    // Saving may have stopped before this object subscribed, so the current state is checked once
    // here and later stops come through the event. Being added after the welcome, the warning is
    // the entry left on display.
    if (!PlayerPrefs::NotSavingReason().empty()) ShowProgressNotSaved();
    PlayerPrefs::OnSavingStopped += Bind(this, &NotificationsMan::OnSavingStopped);
}

void NotificationsMan::OnDestroy() {
    // The event does not belong to this object, so the handler must be taken off before the object
    // goes.
    PlayerPrefs::OnSavingStopped -= Bind(this, &NotificationsMan::OnSavingStopped);
    Instancer::OnDestroy();
}

void NotificationsMan::OnSavingStopped(const std::string& /*reason*/) { ShowProgressNotSaved(); }

void NotificationsMan::ShowProgressNotSaved() {
    ShowTextNotification(Translator::Get("ProgressNotSaved"), Icons::GetIcon("Message"), Translator::Get("Message"));
}

int NotificationsMan::ShowTextNotification(const std::string& text, Sprite* groupIcon, const std::string& groupLabel) {
    NotificationsMan* bar = Instance();
    if (!bar) return -1;
    NotificationContent content;
    content.Type = NotificationType::Text;
    content.Text = text;
    content.GroupIcon = groupIcon;
    content.GroupLabel = groupLabel;
    return bar->Add(std::move(content));
}

int NotificationsMan::ShowTextIconNotification(const std::string& text, Sprite* icon, const std::string& iconLabel,
                                               Sprite* groupIcon, const std::string& groupLabel) {
    NotificationsMan* bar = Instance();
    if (!bar) return -1;
    NotificationContent content;
    content.Type = NotificationType::TextIcon;
    content.Text = text;
    content.Icon = icon;
    content.IconLabel = iconLabel;
    content.GroupIcon = groupIcon;
    content.GroupLabel = groupLabel;
    return bar->Add(std::move(content));
}

int NotificationsMan::Add(NotificationContent content) {
    notifications.push_back(std::move(content));
    const bool browsable = notifications.size() > 1;
    SetInteractable(NextBttn, browsable);
    SetInteractable(PreviousBttn, browsable);
    // A new entry takes over the display even while the player is browsing older ones.
    currentNotification = static_cast<int>(notifications.size()) - 1;
    Display(notifications.back());
    return currentNotification;
}

void NotificationsMan::RemoveNotification(int id) {
    NotificationsMan* bar = Instance();
    if (!bar || id < 0 || id >= static_cast<int>(bar->notifications.size())) return;
    // Later entries move down by one: after position 0 is removed, the entry that was at 2 is at
    // 1. currentNotification keeps its value, which is why Next and Previous check it against the
    // count.
    bar->notifications.erase(bar->notifications.begin() + id);
}

void NotificationsMan::Display(const NotificationContent& content) {
    const bool textOnly = content.Type == NotificationType::Text;
    // The holder of the other kind is only hidden, and its widgets keep their old contents until
    // an entry of that kind is displayed.
    SetActive(TextNotificationHolder, textOnly);
    SetActive(TextIconNotificationHolder, !textOnly);
    if (NotificationIcon) NotificationIcon->set_sprite(content.GroupIcon);
    SetText(NotificationLabel, content.GroupLabel);
    if (textOnly) {
        if (TextNotificationText) TextNotificationText->ShowText(content.Text);
    } else {
        SetText(TextIconNotificationText, content.Text);
        if (TextIconNotificationIcon) TextIconNotificationIcon->set_sprite(content.Icon);
        SetText(TextIconNotificationIconLabel, content.IconLabel);
    }
}

// After removals the shown position may lie past the end: Next then starts over at the
// first entry and Previous at the last. An empty list shows nothing new.
void NotificationsMan::Next() {
    const int count = static_cast<int>(notifications.size());
    if (count == 0) return;
    // With 3 entries, position 2 gives 3 >= 3 and wraps to 0.
    currentNotification = currentNotification + 1 >= count ? 0 : currentNotification + 1;
    Display(notifications[static_cast<size_t>(currentNotification)]);
}

void NotificationsMan::Previous() {
    const int count = static_cast<int>(notifications.size());
    if (count == 0) return;
    const int previous = currentNotification - 1;
    // At position 0 the step gives -1 and wraps to the last entry. If removals left 2 entries
    // while the position was 4, 3 >= 2 also selects the last, 1.
    currentNotification = previous < 0 || previous >= count ? count - 1 : previous;
    Display(notifications[static_cast<size_t>(currentNotification)]);
}

void NotificationsMan::ActionClicked() {
    // Runs a copy, because the call may itself show another panel and overwrite actionBttnCallback
    // while it is still executing.
    VoidCallback call = actionBttnCallback;
    call();
}

void NotificationsMan::ShowActionNotification(Sprite* icon, const std::string& text, const std::string& bttnText,
                                              VoidCallback onClick) {
    if (NotificationsMan* bar = Instance()) bar->ShowAction(icon, text, bttnText, std::move(onClick));
}

void NotificationsMan::HideActionNotification(VoidCallback onHide) {
    if (NotificationsMan* bar = Instance()) bar->HideAction(std::move(onHide));
}

void NotificationsMan::ShowAction(Sprite* icon, const std::string& text, const std::string& bttnText,
                                  VoidCallback onClick) {
    // A request made during a turn is dropped along with its onClick. Once the turn is over,
    // showing again replaces the contents and repeats the turn, even if the panel is already open.
    if (isShowingAction || !NotificationActionHolder) return;
    isShowingAction = true;
    SetText(NotificationActionText, text);
    SetText(NotificationActionBttnText, bttnText);
    if (NotificationActionBttnIcon) NotificationActionBttnIcon->set_sprite(icon);
    AudioManager::SFXTrigger(NotificationSound);
    actionBttnCallback = std::move(onClick);
    // Set before the panel is activated, so that it first appears edge on and not in its previous
    // pose.
    NotificationActionHolder->set_localRotation(Quaternion::Euler(kEdgeOn));
    NotificationActionHolder->gameObject()->SetActive(true);
    // The tween may outlast the bar, so its completion checks this reference before touching any
    // member.
    Ref<NotificationsMan> self(this);
    TransformTweens::LocalRotate(NotificationActionHolder, Vector3::zero(), OpenDuration)->OnComplete([self] {
        if (self) self->isShowingAction = false;
    });
}

void NotificationsMan::HideAction(VoidCallback onHide) {
    if (isShowingAction || !NotificationActionHolder) return;
    isShowingAction = true;
    Ref<NotificationsMan> self(this);
    TransformTweens::LocalRotate(NotificationActionHolder, kEdgeOn, OpenDuration)->OnComplete([self, onHide] {
        if (!self) return;
        // The lock is released and the old callback cleared before onHide runs, so onHide can show
        // the next panel at once. Clearing afterwards would wipe the callback that panel had just
        // stored.
        self->isShowingAction = false;
        self->NotificationActionHolder->gameObject()->SetActive(false);
        self->actionBttnCallback = nullptr;
        onHide();
    });
}
