#pragma once
// Turns the window's events into the input model: keys into Input (the arrow keys and WASD
// move the "Horizontal" and "Vertical" axes through it), the left mouse button as the first
// touch (finger 0) and as the UI's pointer 0, touch-screen fingers as further touches and
// pointers, closing the window as quitting. Pointer positions become screen pixels from the
// bottom left.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/input/Input.h"

union SDL_Event;

namespace engine::window {

class WindowInput {
public:
    // windowWidth x windowHeight: the window's size in the points mouse events use.
    void Handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // Hands the touches of the coming frame to Input; called once before each frame.
    void PublishTouches();

private:
    struct Finger {
        int id = 0;
        Vector2 position, delta;
        TouchPhase phase = TouchPhase::Began;
        bool endPending = false;  // lifted in the frame it went down: ends in the next one
    };
    void Down(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Up(int id, Vector2 position);
    Finger* Find(int id);
    // The finger with its position and movement since the last frame brought up to date.
    Finger* MoveTo(int id, Vector2 position);
    int FingerId(int64_t sdlFinger, bool assign);

    std::vector<Finger> fingers_;
    std::map<int64_t, int> sdlFingers_;
    bool mouseDown_ = false;
    bool touchesShown_ = false;  // the last published list was not empty
};

}  // namespace engine::window
