/*
 * Turns fed input into one steady picture per frame. Keys and touches are only queued in a shared
 * InputState; the first read after Time::frameCount changes folds the queue into the held, down
 * and up flags, and later reads in that frame see the same flags. Axes, mouse position and
 * acceleration bypass the queue and are visible to the next read at once.
 */
#include "platform/input/Input.h"

#include <array>
#include <map>

#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct Event {
    KeyCode key;
    bool press;
};

struct InputState {
    // Differs from any frame count of 0 or more, so the first read applies the queue.
    int frame = -1;
    std::array<bool, kKeys> held{}, down{}, up{};
    // Kept in feeding order, because press then release of a key ends differently from release
    // then press.
    std::vector<Event> pending;
    std::map<std::string, float, std::less<>> axes;
    std::vector<Touch> touches, pendingTouches;
    // Tells an empty list that was fed (no fingers left) from no feed at all, which leaves the old
    // touches in place.
    bool touchesPending = false;
    Vector3 mouse;
    Vector3 acceleration;
};

InputState& Raw() {
    static InputState state;
    return state;
}

// The first read in a new frame applies what was fed since the last one.
InputState& State() {
    InputState& s = Raw();
    if (s.frame == Time::frameCount) return s;
    s.frame = Time::frameCount;
    s.down.fill(false);
    s.up.fill(false);
    for (const Event& e : s.pending) {
        size_t k = static_cast<size_t>(e.key);
        // Only a change of held marks an edge, so pressing a held key again gives no second down.
        // Press and release in one batch leave held false but down and up both true, so a quick
        // tap is still seen.
        if (e.press && !s.held[k]) {
            s.held[k] = true;
            s.down[k] = true;
        } else if (!e.press && s.held[k]) {
            s.held[k] = false;
            s.up[k] = true;
        }
    }
    s.pending.clear();
    if (s.touchesPending) {
        s.touches = std::move(s.pendingTouches);
        s.pendingTouches.clear();
        s.touchesPending = false;
    }
    return s;
}

size_t Index(KeyCode key) { return static_cast<size_t>(key); }

KeyCode MouseKey(int button) {
    return button == 0 ? KeyCode::Mouse0 : button == 1 ? KeyCode::Mouse1 : button == 2 ? KeyCode::Mouse2 : KeyCode::None;
}

// Each direction counts once: A with LeftArrow gives -1, not -2, and A with D gives -1 + 1 = 0.
float KeyAxis(const InputState& s, KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    float v = 0.0f;
    if (s.held[Index(neg1)] || s.held[Index(neg2)]) v -= 1.0f;
    if (s.held[Index(pos1)] || s.held[Index(pos2)]) v += 1.0f;
    return v;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return State().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().up[Index(key)]; }

bool Input::anyKey() {
    const auto& held = State().held;
    for (bool h : held)
        if (h) return true;
    return false;
}

bool Input::anyKeyDown() {
    const auto& down = State().down;
    for (bool d : down)
        if (d) return true;
    return false;
}

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
Vector3 Input::mousePosition() { return State().mouse; }
Vector3 Input::acceleration() { return State().acceleration; }

float Input::GetAxis(std::string_view name) {
    InputState& s = State();
    // A set value wins over the keys, even when it is 0, until ClearAxis removes it.
    if (auto it = s.axes.find(name); it != s.axes.end()) return it->second;
    if (name == "Horizontal") return KeyAxis(s, KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (name == "Vertical") return KeyAxis(s, KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    return 0.0f;
}

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return State().touches; }

void Input::PressKey(KeyCode key) { Raw().pending.push_back({key, true}); }
void Input::ReleaseKey(KeyCode key) { Raw().pending.push_back({key, false}); }
void Input::SetAxis(std::string name, float value) { Raw().axes[std::move(name)] = value; }

void Input::ClearAxis(std::string_view name) {
    auto& axes = Raw().axes;
    if (auto it = axes.find(name); it != axes.end()) axes.erase(it);
}

void Input::SetTouches(std::vector<Touch> touches) {
    InputState& s = Raw();
    s.pendingTouches = std::move(touches);
    s.touchesPending = true;
}

void Input::SetMousePosition(Vector3 position) { Raw().mouse = position; }
void Input::SetAcceleration(Vector3 value) { Raw().acceleration = value; }
// Also puts frame back to -1, so the next read applies new input even within the same frame.
void Input::ResetForTests() { Raw() = InputState{}; }

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset(&Input::ResetForTests);
}  // namespace

}  // namespace engine
