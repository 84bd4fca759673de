#pragma once
// An axis read by name from the keyboard axes, the joystick axes or the on-screen controls.
#include <string>

namespace engine::character {

struct GenericInput {
    std::string keyboard;
    std::string joystick;
    std::string mobile;
    bool enabled = true;

    GenericInput() = default;
    GenericInput(std::string keyboardName, std::string joystickName, std::string mobileName)
        : keyboard(std::move(keyboardName)), joystick(std::move(joystickName)), mobile(std::move(mobileName)) {}

    // The first non-zero value of the keyboard, joystick and on-screen axes; 0 while disabled.
    float GetAxis() const;
};

}  // namespace engine::character
