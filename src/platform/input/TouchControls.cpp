/*
 * Keeps named touch controls in one shared TouchState, fed through pending containers and read
 * through State, which applies them once per frame. That step runs on the frame's first read or
 * from the loop system that the first feed registers, whichever comes first. Getters also record
 * the names they are asked for, which is what IsKnown answers from.
 */
#include "platform/input/TouchControls.h"

#include <map>
#include <set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
struct PendingButton {
    std::string name;
    bool press;
};

struct TouchState {
    int frame = -1;
    // Pending values are keyed by name, so of several feeds before a frame is applied the last one
    // wins.
    std::map<std::string, float, std::less<>> axes, pendingAxes;
    std::set<std::string, std::less<>> held, down, up;
    // A list, unlike the pending axes, so that a press and a release of one button both count, in
    // order.
    std::vector<PendingButton> pendingButtons;
    // Held by pointer and never erased, so a pointer from GetJoystick stays valid, across
    // ResetForTests too.
    std::map<std::string, std::unique_ptr<TouchJoystick>, std::less<>> joysticks;
    std::map<std::string, Vector2, std::less<>> pendingJoysticks;
    std::set<std::string, std::less<>> read;
};

TouchState& Raw() {
    static TouchState state;
    return state;
}

void Apply(TouchState& s);

TouchState& State() {
    TouchState& s = Raw();
    if (s.frame != Time::frameCount) Apply(s);
    return s;
}

TouchJoystick* Joystick(TouchState& s, std::string_view name) {
    auto it = s.joysticks.find(name);
    if (it == s.joysticks.end()) it = s.joysticks.emplace(std::string(name), std::make_unique<TouchJoystick>(std::string(name))).first;
    return it->second.get();
}

void Apply(TouchState& s) {
    // Set before any handler runs: a handler that reads a control then gets the current state
    // instead of entering Apply again.
    s.frame = Time::frameCount;
    s.down.clear();
    s.up.clear();
    for (auto& [name, value] : s.pendingAxes) s.axes[name] = value;
    s.pendingAxes.clear();
    for (const PendingButton& b : s.pendingButtons) {
        // insert and erase report whether the set changed, so only a real change marks down or up;
        // a repeated press marks nothing.
        if (b.press && s.held.insert(b.name).second) s.down.insert(b.name);
        if (!b.press && s.held.erase(b.name)) s.up.insert(b.name);
    }
    s.pendingButtons.clear();
    // Handlers wait until every stick and axis is updated and the queues are empty. They see the
    // whole new frame, and a MoveJoystick call made from one is kept for the next frame instead of
    // altering the map during the loop.
    std::vector<TouchJoystick*> started;
    for (auto& [name, value] : s.pendingJoysticks) {
        TouchJoystick* j = Joystick(s, name);
        bool wasAtRest = j->value.x == 0.0f && j->value.y == 0.0f;
        j->value = value;
        s.axes[name + "-X"] = value.x;
        s.axes[name + "-Y"] = value.y;
        // From (0, 0) to (0.5, 0) counts as a start; from (0.5, 0) to (0, 1) does not.
        if (wasAtRest && (value.x != 0.0f || value.y != 0.0f)) started.push_back(j);
    }
    s.pendingJoysticks.clear();
    for (TouchJoystick* j : started) j->OnMovementStart();
}

// Pending input is applied at the start of each frame even when nothing reads it, so
// joystick events are raised on time.
void EnsureSystem() {
    static bool added = false;
    if (added) return;
    added = true;
    Engine::AddSystem(LoopSystem::TouchControls, [] { State(); });
}
}  // namespace

namespace {
// Remembers the names the game reads; returns the state.
TouchState& Reading(std::string_view name) {
    TouchState& s = State();
    // Checked first so that repeated reads of a name build no std::string.
    if (!s.read.contains(name)) s.read.emplace(name);
    return s;
}
}  // namespace

float TouchControls::GetAxis(std::string_view name) {
    auto& axes = Reading(name).axes;
    auto it = axes.find(name);
    return it != axes.end() ? it->second : 0.0f;
}

bool TouchControls::GetButton(std::string_view name) { return Reading(name).held.count(name) > 0; }
bool TouchControls::GetButtonDown(std::string_view name) { return Reading(name).down.count(name) > 0; }
bool TouchControls::GetButtonUp(std::string_view name) { return Reading(name).up.count(name) > 0; }
TouchJoystick* TouchControls::GetJoystick(std::string_view name) { return Joystick(Reading(name), name); }
// Goes through Raw, so asking neither applies pending input nor marks the name as read.
bool TouchControls::IsKnown(std::string_view name) { return Raw().read.contains(name); }

void TouchControls::SetAxis(std::string name, float value) {
    EnsureSystem();
    Raw().pendingAxes[std::move(name)] = value;
}

void TouchControls::PressButton(std::string name) {
    EnsureSystem();
    Raw().pendingButtons.push_back({std::move(name), true});
}

void TouchControls::ReleaseButton(std::string name) {
    EnsureSystem();
    Raw().pendingButtons.push_back({std::move(name), false});
}

void TouchControls::MoveJoystick(std::string name, Vector2 value) {
    EnsureSystem();
    Raw().pendingJoysticks[std::move(name)] = value;
}

void TouchControls::ResetForTests() {
    TouchState& s = Raw();
    s.frame = -1;
    s.axes.clear();
    s.pendingAxes.clear();
    s.held.clear();
    s.down.clear();
    s.up.clear();
    s.pendingButtons.clear();
    s.read.clear();
    s.pendingJoysticks.clear();
    // Joysticks are reset in place, not removed, since callers may still hold their pointers.
    for (auto& [name, j] : s.joysticks) {
        j->value = Vector2();
        j->OnMovementStart = nullptr;
    }
}

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset(&TouchControls::ResetForTests);
}  // namespace

}  // namespace engine
