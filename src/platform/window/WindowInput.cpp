/*
 * Translates SDL events into the engine's key, mouse and touch state. Handle converts codes and
 * positions, then passes presses to Down, Move and Up, which update the finger list and tell the
 * EventSystem at once. The touch list is different: it gathers changes until PublishTouches hands
 * a snapshot to Input and moves each finger to its next phase. The held left mouse button takes
 * part as finger 0.
 */
#include "platform/window/WindowInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/ui/EventSystem.h"

namespace engine::window {
namespace {

KeyCode KeyOf(SDL_Keycode key) {
    // The offset arithmetic relies on letters, digits and F1 to F12 being consecutive in both
    // SDL's codes and KeyCode. A reordered enum would shift the keys without an error.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key is Escape
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// A plain offset would not do: SDL numbers the middle button before the right one, while Mouse1 is
// the right button here.
KeyCode MouseKey(uint8_t button) {
    return button == SDL_BUTTON_LEFT ? KeyCode::Mouse0 : button == SDL_BUTTON_RIGHT ? KeyCode::Mouse1
                                                    : button == SDL_BUTTON_MIDDLE ? KeyCode::Mouse2 : KeyCode::None;
}

// Flips y and aims at the pixel's centre. In a window of 800 by 600 on a screen of 1600 by 1200,
// pixel (0, 599) becomes (1, 1). The lower bound of 1 avoids dividing by zero for an empty window.
Vector2 FromWindow(int x, int y, int width, int height) {
    const float sx = static_cast<float>(Screen::width) / static_cast<float>(std::max(width, 1));
    const float sy = static_cast<float>(Screen::height) / static_cast<float>(std::max(height, 1));
    return Vector2((static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(height - y) - 0.5f) * sy);
}

// SDL gives touch positions as fractions from the upper left, so no window size is needed: (0.25,
// 0.25) on 1000 by 800 becomes (250, 600).
Vector2 FromTouch(float x, float y) {
    return Vector2(x * static_cast<float>(Screen::width), (1.0f - y) * static_cast<float>(Screen::height));
}

}  // namespace

void WindowInput::Handle(const SDL_Event& event, int width, int height) {
    switch (event.type) {
        case SDL_QUIT:
            if (!Application::IsQuitting()) Application::Quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyOf(event.key.keysym.sym);
            // Repeats from a held key are dropped, so one press reaches Input once.
            if (key == KeyCode::None || event.key.repeat) break;
            event.type == SDL_KEYDOWN ? Input::PressKey(key) : Input::ReleaseKey(key);
            break;
        }
        case SDL_MOUSEMOTION: {
            // SDL also reports touches as mouse events. These are skipped, or a finger would count
            // a second time as the mouse.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 p = FromWindow(event.motion.x, event.motion.y, width, height);
            Input::SetMousePosition(Vector3(p.x, p.y, 0.0f));
            if (mouseDown_) Move(0, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const KeyCode key = MouseKey(event.button.button);
            if (key == KeyCode::None) break;
            const Vector2 p = FromWindow(event.button.x, event.button.y, width, height);
            // Set before the key changes, so the position already belongs to the click when the
            // button is pressed.
            Input::SetMousePosition(Vector3(p.x, p.y, 0.0f));
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            down ? Input::PressKey(key) : Input::ReleaseKey(key);
            // Other buttons stop here, having changed just their key. So does a left press or
            // release that repeats the known state, which would otherwise restart or end finger 0
            // twice.
            if (key != KeyCode::Mouse0 || down == mouseDown_) break;
            mouseDown_ = down;
            down ? Down(0, p) : Up(0, p);
            break;
        }
        case SDL_FINGERDOWN:
            Down(FingerId(event.tfinger.fingerId, true), FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // An id of 0 means that no press is known for this finger, and the event is ignored.
            if (int id = FingerId(event.tfinger.fingerId, false)) Move(id, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = FingerId(event.tfinger.fingerId, false)) {
                Up(id, FromTouch(event.tfinger.x, event.tfinger.y));
                // Frees the SDL id for a later press. The finger itself stays in fingers_ until
                // its end has been published.
                sdlFingers_.erase(event.tfinger.fingerId);
            }
            break;
        default:
            break;
    }
}

int WindowInput::FingerId(int64_t sdlFinger, bool assign) {
    if (auto it = sdlFingers_.find(sdlFinger); it != sdlFingers_.end()) return it->second;
    if (!assign) return 0;
    // The lowest id above the mouse's 0 that no finger holds, nor a touch still to be reported.
    int id = 1;
    // Both lists are checked because a lifted finger leaves sdlFingers_ at once but fingers_
    // later. Reusing its id in between would make Down erase the end that is still to be shown.
    while (std::any_of(sdlFingers_.begin(), sdlFingers_.end(), [id](const auto& f) { return f.second == id; }) || Find(id))
        ++id;
    return sdlFingers_[sdlFinger] = id;
}

// The pointer goes into a vector, so it must not be kept across Down or PublishTouches.
WindowInput::Finger* WindowInput::Find(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void WindowInput::Down(int id, Vector2 position) {
    // An id appears at most once. A second mouse click before the next publish replaces the first
    // in the touch list, though the EventSystem has been told of both.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }), fingers_.end());
    fingers_.push_back(Finger{id, position, Vector2(), TouchPhase::Began, false});
    EventSystem::PointerDown(id, position);
}

WindowInput::Finger* WindowInput::MoveTo(int id, Vector2 position) {
    Finger* f = Find(id);
    if (!f) return nullptr;
    // Movement adds up between publishes: steps of 3 and 4 are reported as one delta of 7.
    f->delta = f->delta + (position - f->position);
    f->position = position;
    return f;
}

void WindowInput::Move(int id, Vector2 position) {
    Finger* f = MoveTo(id, position);
    if (!f) return;
    // A new finger stays Began until it has been published, otherwise a quick drag would hide its
    // start from readers of the touch list.
    if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
    EventSystem::PointerMove(id, position);
}

void WindowInput::Up(int id, Vector2 position) {
    Finger* f = MoveTo(id, position);
    if (!f) return;
    // A tap that starts and ends between two publishes must still show Began first, so its end
    // waits for the next round.
    if (f->phase == TouchPhase::Began) f->endPending = true;
    else f->phase = TouchPhase::Ended;
    EventSystem::PointerUp(id, position);
}

void WindowInput::PublishTouches() {
    if (fingers_.empty() && !touchesShown_) return;  // leaves touches fed by others alone
    // Remembers that the last list had entries, so that one empty list follows when the fingers
    // are gone and clears the old touches.
    touchesShown_ = !fingers_.empty();
    std::vector<Touch> touches;
    for (const Finger& f : fingers_) touches.push_back(Touch{f.id, f.position, f.delta, f.phase, 1});
    Input::SetTouches(std::move(touches));
    // Runs after the snapshot, preparing the next one. A quick tap shows Began in the first call
    // and Ended in the second; the third sends an empty list and the fourth returns early. An
    // Ended finger is marked with id -1 and removed below, and the rest count as Stationary until
    // they move.
    for (Finger& f : fingers_) {
        f.delta = Vector2();
        if (f.endPending) f.phase = TouchPhase::Ended, f.endPending = false;
        else if (f.phase == TouchPhase::Ended) f.id = -1;
        else f.phase = TouchPhase::Stationary;
    }
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.id < 0; }), fingers_.end());
}

}  // namespace engine::window
