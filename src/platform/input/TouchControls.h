#pragma once
// The on-screen touch controls: named axes, buttons (pressed this frame, held, released)
// and joysticks. Fed values take effect at the start of the next frame; a joystick raises
// OnMovementStart when it leaves its rest position.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Action.h"
#include "platform/math/Vector2.h"

namespace engine {

class TouchJoystick {
public:
    explicit TouchJoystick(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    Vector2 value;  // current stick position, (0, 0) at rest
    Action<> OnMovementStart;

private:
    std::string name_;
};

class TouchControls {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // The joystick named name ("Main-Joystick"), created on first use.
    static TouchJoystick* GetJoystick(std::string_view name);
    // True once the game has read a control of this name (an axis, button or joystick): what
    // feeding an unknown name (a typing slip in a script) is told apart by.
    static bool IsKnown(std::string_view name);

    // Feeding (tests, scripted runs, a window back end).
    static void SetAxis(std::string name, float value);
    static void PressButton(std::string name);
    static void ReleaseButton(std::string name);
    // Sets the joystick and its axes name + "-X" and name + "-Y".
    static void MoveJoystick(std::string name, Vector2 value);
    static void ResetForTests();
};

}  // namespace engine
