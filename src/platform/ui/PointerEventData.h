#pragma once
// What a pointer event tells its handler.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace engine {

struct RaycastResult {
    Ref<GameObject> gameObject;  // the graphic's object; null when nothing was hit
    int sortingOrder = 0;
    int depth = 0;
    Vector2 screenPosition;
};

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;  // touches count as Left
    Vector2 position;                        // screen pixels, now
    Vector2 delta;                           // movement since the last event
    Vector2 pressPosition;                   // where the pointer went down
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerPress;     // the object that took the press (and gets up and click)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;      // the object that takes drags
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag starts only once the pointer has moved past the drag threshold; handlers may
    // clear it when drag starts.
    bool useDragThreshold = true;
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine
