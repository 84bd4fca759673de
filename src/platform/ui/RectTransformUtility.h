#pragma once
// Screen points and rectangles. Canvases lay their rectangles out in screen pixels (the
// canvas's world space is the screen, z toward the viewer's back), so a screen point is a ray
// along +z through (x, y).
#include "platform/math/Vector2.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    // The point where the screen ray meets the rectangle's plane, in the rectangle's local
    // space; false when the rectangle is edge-on to the screen.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint);
    // The screen point of the rectangle's centre.
    static Vector2 ScreenCenter(const RectTransform* rect);
};

}  // namespace engine
