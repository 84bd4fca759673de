#pragma once
// EventSystem: routes pointer input to the UI. A press goes to the top-most raycast target
// under the pointer (highest canvas sorting order, then the last drawn) and from there to the
// first object upward that handles it; moves past the drag threshold start a drag; a release
// over the object that took the press clicks it. Also keeps the selected object (the focused
// input field).
#include <vector>

#include "platform/ui/PointerEventData.h"

namespace engine {

class EventSystem {
public:
    using InputButton = PointerEventData::InputButton;

    // Pixels a pointer moves before a drag starts.
    static inline float pixelDragThreshold = 10.0f;

    // Every raycast target under the point, top-most first.
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);

    static void PointerDown(int pointerId, const Vector2& position, InputButton button = InputButton::Left);
    static void PointerMove(int pointerId, const Vector2& position);
    static void PointerUp(int pointerId, const Vector2& position);
    // Down and up at one point.
    static void Click(const Vector2& position, int pointerId = 0);
    // Clicks the centre of the object's rectangle; true when the object (or one of its
    // children) was the top-most target there.
    static bool Click(GameObject* target, int pointerId = 0);

    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* selected);
};

}  // namespace engine
