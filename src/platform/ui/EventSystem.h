#pragma once
// EventSystem: routes pointer input to the UI. A press goes to the top-most raycast target
// under the pointer (highest canvas sorting order, then the last drawn) and from there to the
// first object upward that handles it; moves past the drag threshold start a drag; a release
// over the object that took the press clicks it. Also keeps the selected object (the focused
// input field).
#include <string_view>
#include <vector>

#include "platform/ui/PointerEventData.h"

namespace engine {

class EventSystem {
public:
    using InputButton = PointerEventData::InputButton;

    // Pixels a pointer moves before a drag starts.
    static constexpr float kDefaultDragThreshold = 10.0f;
    static inline float pixelDragThreshold = kDefaultDragThreshold;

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
    // Whether a press at the centre of the object's rectangle would reach it (or one of its
    // children): nothing covers it there.
    static bool Reaches(const GameObject* target);

    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* selected);
    // Keyboard text: the selected input field takes it while it is focused (see
    // InputField::TypeText); false when no focused field is selected.
    static bool TypeText(std::string_view typed);
};

}  // namespace engine
