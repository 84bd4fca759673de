#pragma once
// Asks for a display name once, when the profile has none.
#include <string>
#include <string_view>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

class EnterUsernamePopup : public engine::MonoBehaviour {
public:
    engine::Ref<engine::InputField> Input;
    engine::Ref<engine::Button> Submit;

    // Names are shown to other players: at most this many characters are kept.
    static constexpr size_t kMaxNameLength = 20;
    // The name as it is saved: without control characters and rich-text markup, trimmed,
    // and cut to kMaxNameLength characters.
    static std::string CleanName(std::string_view typed);

    void Awake() override;

private:
    void OnChanged(std::string text);
    void OnSubmit();
};
