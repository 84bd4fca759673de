/*
 * Reads one axis from up to three named sources in a fixed order, so a keyboard value of 0.2 hides
 * a joystick value of 1.0.
 */
#include "platform/packages/character/GenericInput.h"

#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"

namespace engine::character {

float GenericInput::GetAxis() const {
    if (!enabled) return 0.0f;
    for (const std::string* name : {&keyboard, &joystick}) {
        if (name->empty()) continue;
        if (float v = Input::GetAxis(*name); v != 0.0f) return v;
    }
    return mobile.empty() ? 0.0f : TouchControls::GetAxis(mobile);
}

}  // namespace engine::character
