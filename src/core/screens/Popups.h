#pragma once
// Popups: the scene's modal message box: title, message, an optional icon and either two
// buttons (confirm, cancel) or one. Callers pass texts they have already translated. Closing
// goes through the back stack, so the back key closes a popup as its buttons do: a two-button
// popup without either callback, a one-button popup with its callback.
//
// The buttons act only while the popup is shown. A one-button popup clears the callbacks of
// the two-button popup before it, so its background button runs nothing.
#include "core/common/Callbacks.h"
#include "core/common/Instancer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class Popups : public ZQ::Common::Instancer<Popups> {
public:
    engine::Ref<engine::GameObject> UIContainer;  // the whole popup; active while one is shown
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Message;
    engine::Ref<engine::GameObject> TwoBttnsGroup;
    engine::Ref<engine::Button> OkBttn;
    engine::Ref<engine::Text> OkBttnText;
    engine::Ref<engine::Button> CancelBttn;
    engine::Ref<engine::Text> CancelBttnText;
    engine::Ref<engine::GameObject> SingleBttnGroup;
    engine::Ref<engine::Button> SingleBttn;
    engine::Ref<engine::Text> SingleBttnText;
    engine::Ref<engine::Button> BackBackBttn;  // behind the panel
    engine::Ref<engine::Image> PopUpIcon;
    ZQ::VoidCallback OkOnClick;
    ZQ::VoidCallback CancelOnClick;

    Popups* ShowPopup(const std::string& title, const std::string& msg, ZQ::VoidCallback onSubmit,
                      ZQ::VoidCallback onCancel, const std::string& okBttnText, const std::string& cancelBttnText,
                      engine::Sprite* icon = nullptr);
    void ShowSingleBttnPopup(const std::string& title, const std::string& msg, ZQ::VoidCallback onSubmit,
                             const std::string& bttnText, engine::Sprite* icon = nullptr);

    void Awake() override;

private:
    void Confirm();
    void Cancel();
    void Single();
    void Background();
    bool Shown() const;
    void ShowIcon(engine::Sprite* icon);
    void Open(ZQ::VoidCallback onClose);
};
