/*
 * Feeds keys, buttons and a joystick from outside a frame and checks what scripts see in the
 * frames that follow. Reader notes its view of the input once per Update, so its list holds one
 * entry per step.
 */
#include "platform/core/Engine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {
struct Reader : MonoBehaviour {
    std::vector<std::string> seen;
    void Update() override {
        std::string s;
        if (Input::GetKeyDown(KeyCode::Space)) s += "down ";
        if (Input::GetKey(KeyCode::Space)) s += "held ";
        if (Input::GetKeyUp(KeyCode::Space)) s += "up ";
        if (TouchControls::GetButtonDown("Jump")) s += "jump ";
        // The cast cuts the axis to a whole number, so a fully held D shows as 1.
        s += std::to_string(static_cast<int>(Input::GetAxis("Horizontal")));
        seen.push_back(s);
    }
};
class InputTest : public engine::testing::EngineTest {};
}  // namespace

TEST_F(InputTest, FedInputTakesEffectInTheNextFrame) {
    auto* r = GameObject::Create("r")->AddComponent<Reader>();
    Step();  // Start
    // Pressed between frames: the next Update sees "down", the one after only "held". The release
    // likewise shows "up" for a single frame.
    Input::PressKey(KeyCode::Space);
    Input::PressKey(KeyCode::D);
    TouchControls::PressButton("Jump");
    Step();
    Step();
    Input::ReleaseKey(KeyCode::Space);
    Input::ReleaseKey(KeyCode::D);
    Step();
    Step();
    EXPECT_EQ(r->seen, (std::vector<std::string>{"0", "down held jump 1", "held 1", "up 0", "0"}));
}

TEST_F(InputTest, JoystickRaisesMovementStartOnlyWhenLeavingRest) {
    int starts = 0;
    TouchControls::GetJoystick("Main-Joystick")->OnMovementStart += [&] { ++starts; };
    TouchControls::MoveJoystick("Main-Joystick", {0.5f, 0.0f});
    Step();
    // Already away from rest, so this changes the axes but raises no second start; only after the
    // return to zero can the next push count again.
    TouchControls::MoveJoystick("Main-Joystick", {0.7f, 0.2f});
    Step();
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Main-Joystick-Y"), 0.2f);
    TouchControls::MoveJoystick("Main-Joystick", {0.0f, 0.0f});
    Step();
    TouchControls::MoveJoystick("Main-Joystick", {0.0f, -1.0f});
    Step();
    EXPECT_EQ(starts, 2);
}
