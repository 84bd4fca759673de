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

    // Names are shown to other players: at most this many user-perceived characters are kept.
    static constexpr size_t kMaxNameLength = 20;
    // The name as it is saved: without control, direction and zero-width characters and
    // rich-text markup, trimmed, and cut to kMaxNameLength characters, never inside one.
    static std::string CleanName(std::string_view typed);
    // A cleaned name holds more than three user-perceived characters.
    static bool IsLongEnough(std::string_view cleaned);

    void Awake() override;

private:
    void OnChanged(std::string text);
    void OnSubmit();

    bool submitted = false;
};
