// The window's events as the engine's input: keys and axes, the mouse as touch 0 and as UI
// pointer 0, fingers as further touches, closing as quitting.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/testing/EngineTest.h"
#include "platform/window/WindowInput.h"

using namespace engine;

namespace {

// The window is a third of the 1920 x 1080 screen on each side.
constexpr int kWidth = 640, kHeight = 360;

// Events pass through Send into the input object, and Frame then lets the engine see them. Several
// events sent before one Frame belong to the same frame, which the tap test relies on.
class WindowInputTest : public engine::testing::EngineTest {
protected:
    window::WindowInput input;

    // The window's size goes along with each event, because mouse positions are in window pixels
    // and must be scaled to the screen.
    void Send(SDL_Event e) { input.Handle(e, kWidth, kHeight); }
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Send(e);
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that matches the event's type may be filled in.
        if (type == SDL_MOUSEMOTION) e.motion.x = x, e.motion.y = y;
        else e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        Send(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window from 0 to 1, with y pointing down.
        e.tfinger.x = x, e.tfinger.y = y;
        Send(e);
    }
    // Runs a frame with what the window fed.
    void Frame() {
        // The touches are published before the step so that this very frame sees them.
        input.PublishTouches();
        Step();
    }
};

TEST_F(WindowInputTest, KeysReachInputAndMoveTheAxes) {
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_UP);
    Key(SDL_KEYDOWN, SDLK_AC_BACK);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "a phone's back key is Escape";
    // The axis is at its full value in the first frame, with no gradual rise, and falls back to 0
    // in the frame of the release.
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);

    Key(SDL_KEYDOWN, SDLK_a, true);  // the key repeating while held is no new press
    Key(SDL_KEYUP, SDLK_UP);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(WindowInputTest, TheMouseIsTheFirstTouchAndPressesTheButtonUnderIt) {
    GameObject* root = UiLayout::Build(UiLayout::Json::parse(R"({"name": "C", "canvas": {}, "children": [
      {"name": "Play", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [300, 150]},
       "image": {}, "button": {}}]})"));
    Canvas::ForceUpdateCanvases();
    int clicks = 0;
    root->transform()->Find("Play")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    // (30, 20) in the window is (90, 1020) on the screen, inside the button at the top left.
    Mouse(SDL_MOUSEMOTION, 30, 20);
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 20);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The middle of the pixel is what gets scaled: (30 + 0.5) x 3 = 91.5. The y axis is also
    // turned over: 1080 - (20 + 0.5) x 3 = 1018.5.
    EXPECT_NEAR(Input::mousePosition().x, 91.5f, 0.01f);
    EXPECT_NEAR(Input::mousePosition().y, 1018.5f, 0.01f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The press alone is no click; the count rises only with the release over the button.
    EXPECT_EQ(clicks, 0);

    Mouse(SDL_MOUSEMOTION, 32, 20);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Two window pixels are 2 x 3 = 6 units on the screen.
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 6.0f, 0.01f);
    Mouse(SDL_MOUSEBUTTONUP, 32, 20);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);
    Frame();
    // The ended touch is reported for exactly one frame and is gone in the next.
    EXPECT_EQ(Input::touchCount(), 0);

    // Outside the button nothing is pressed.
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 300);
    Mouse(SDL_MOUSEBUTTONUP, 300, 300);
    Frame();
    // The point maps to about (901, 178) on the screen, while the button covers x up to 300 and y
    // from 930 upwards.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, FingersAreFurtherTouchesAndATapLastsTwoFrames) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The ids of SDL, 77 and 78, are replaced by small ones counted from 1, since 0 belongs to the
    // mouse.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 960, 0.01f);
    // The y axis is turned over here too: (1 - 0.25) x 1080 = 810.
    EXPECT_NEAR(Input::GetTouch(0).position.y, 810, 0.01f);

    // A finger lifted in the frame it came down in still begins, then ends a frame later.
    Finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 79, 0.3f, 0.3f);
    Finger(SDL_FINGERUP, 79, 0.3f, 0.3f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Finger 78 sent no event since the last frame, so it stays in the list as stationary.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 3) << "no id is taken again while its touch still ends";
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Finger(SDL_FINGERDOWN, 80, 0.3f, 0.3f);
    Frame();
    // The new touch comes last in the list. Id 1 is free by now because the end of finger 77 was
    // already reported.
    EXPECT_EQ(Input::GetTouch(Input::touchCount() - 1).fingerId, 1) << "a freed id is taken again";
}

TEST_F(WindowInputTest, ClosingTheWindowQuits) {
    // The flag must be clear beforehand, or the check after the event would prove nothing. No
    // frame is run in between: handling the event is enough to quit.
    EXPECT_FALSE(Application::IsQuitting());
    SDL_Event e{};
    e.type = SDL_QUIT;
    Send(e);
    EXPECT_TRUE(Application::IsQuitting());
}

}  // namespace
