#pragma once
// Keyboard, axes and touches as the game reads them. Input fed by tests or scripts between
// frames takes effect in the next frame: a key pressed then reads as down for exactly that
// frame and held until released.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // The device's acceleration in g (x: tilt to the right positive); zero without a sensor.
    static Vector3 acceleration();

    // "Horizontal" (A/D, arrows) and "Vertical" (S/W, arrows) from the keys, or a value set
    // by SetAxis; -1, 0 or 1 from keys (no smoothing, so frames stay deterministic).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Feeding input (tests, scripted runs, a window back end).
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void SetAxis(std::string name, float value);
    static void ClearAxis(std::string_view name);
    static void SetTouches(std::vector<Touch> touches);
    static void SetMousePosition(Vector3 position);
    static void SetAcceleration(Vector3 value);
    static void ResetForTests();
};

}  // namespace engine
