/*
 * Fills in and opens the message box, and routes its closing through BackManager. Both show
 * methods set the texts and callbacks first, then Open registers the back handler and activates
 * the container. The confirm, cancel and single buttons close by performing a back step, so the
 * handler stack and the visible popup stay in step.
 */
#include "core/screens/Popups.h"

#include "core/navigation/BackManager.h"
#include "core/ui/Widgets.h"

using namespace engine;
using ZQ::BackManager;
using ZQ::VoidCallback;
using namespace ZQ::Widgets;

void Popups::Awake() {
    RegisterInstance();
    SetActive(UIContainer, false);
    if (OkBttn) OkBttn->onClick.AddListener(Bind(this, &Popups::Confirm));
    if (CancelBttn) CancelBttn->onClick.AddListener(Bind(this, &Popups::Cancel));
    if (BackBackBttn) BackBackBttn->onClick.AddListener(Bind(this, &Popups::Background));
    if (SingleBttn) SingleBttn->onClick.AddListener(Bind(this, &Popups::Single));
}

Popups* Popups::ShowPopup(const std::string& title, const std::string& msg, VoidCallback onSubmit,
                          VoidCallback onCancel, const std::string& okBttnText, const std::string& cancelBttnText,
                          Sprite* icon) {
    SetActive(TwoBttnsGroup, true);
    SetActive(SingleBttnGroup, false);
    SetText(Title, title);
    SetText(Message, msg);
    SetText(OkBttnText, okBttnText);
    SetText(CancelBttnText, cancelBttnText);
    OkOnClick = std::move(onSubmit);
    CancelOnClick = std::move(onCancel);
    ShowIcon(icon);
    // The back handler gets no callback, so the back key closes the popup without confirming or
    // cancelling.
    Open(nullptr);
    return this;
}

void Popups::ShowSingleBttnPopup(const std::string& title, const std::string& msg, VoidCallback onSubmit,
                                 const std::string& bttnText, Sprite* icon) {
    SetActive(SingleBttnGroup, true);
    SetActive(TwoBttnsGroup, false);
    SetText(Title, title);
    SetText(Message, msg);
    SetText(SingleBttnText, bttnText);
    OkOnClick = nullptr;
    CancelOnClick = nullptr;
    ShowIcon(icon);
    // The callback lives in the back handler, so the button and the back key both run it.
    Open(std::move(onSubmit));
}

void Popups::ShowIcon(Sprite* icon) {
    if (!PopUpIcon) return;
    if (icon) PopUpIcon->set_sprite(icon);
    // Without a sprite the icon is hidden, so one from an earlier popup does not show.
    PopUpIcon->gameObject()->SetActive(icon != nullptr);
}

// The popup's back handler hides it, then runs onClose (the single button's callback). It is
// tied to this component, so a handler left on the stack after its scene is gone does nothing.
void Popups::Open(VoidCallback onClose) {
    Ref<Popups> self(this);
    BackManager::RegisterBack(
        [self, onClose] {
            SetActive(self->UIContainer, false);
            onClose();
        },
        this);
    SetActive(UIContainer, true);
    // Background turns this button off after a press; each new popup turns it on again.
    if (BackBackBttn) BackBackBttn->set_interactable(true);
}

// Guards the buttons: a press after closing would otherwise perform a back step meant for another
// screen.
bool Popups::Shown() const { return UIContainer && UIContainer->activeSelf(); }

void Popups::Confirm() {
    if (!Shown()) return;
    // Copied and run after closing, because the callback may open another popup, which overwrites
    // OkOnClick and must not be the one closed here.
    VoidCallback call = OkOnClick;
    BackManager::PerformBack();
    call();
}

void Popups::Cancel() {
    if (!Shown()) return;
    VoidCallback call = CancelOnClick;
    BackManager::PerformBack();
    call();
}

void Popups::Single() {
    if (Shown()) BackManager::PerformBack();
}

void Popups::Background() {
    if (!Shown()) return;
    // Only the first press in a showing counts. The popup stays open unless the cancel callback
    // closes it.
    BackBackBttn->set_interactable(false);
    VoidCallback call = CancelOnClick;
    call();
}
