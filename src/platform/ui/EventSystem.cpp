/*
 * Turns pointer calls into handler calls on scene objects. Each step raycasts by walking the
 * canvases' object trees and sorting the hits, then looks upward from the first hit for a handler.
 * PointerDown stores an event record per pointer id in the shared state; PointerMove and PointerUp
 * work on that record and do nothing for an id without one, so a press must come first. The
 * selected object lives in the same state and decides where typed text goes.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "platform/core/StaticState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {
namespace {

struct EventState {
    std::map<int, PointerEventData> pressed;
    Ref<GameObject> selected;
};

EventState& State() {
    static EventState state;
    return state;
}

// A reset drops pending presses and the selection along with the threshold, so neither carries
// over.
[[maybe_unused]] const bool kReset = StaticState::OnReset([] {
    State() = EventState{};
    EventSystem::pixelDragThreshold = EventSystem::kDefaultDragThreshold;
});

// What the objects above a graphic decide for it while the tree is walked down.
struct RaycastContext {
    Canvas* canvas = nullptr;  // the nearest canvas
    bool reachable = false;    // that canvas has an active raycaster
    bool groupsAllow = true;   // no canvas group above lets pointer events through
};

// Visits the graphics of an active tree in drawing order, skipping subtrees that a mask
// clips away at the point.
void CollectHits(GameObject* go, RaycastContext context, const Vector2& point, int& depth,
                 std::vector<RaycastResult>& hits) {
    if (!go->activeInHierarchy()) return;
    std::vector<Graphic*> graphics;
    for (const auto& component : go->components()) {
        Component* c = component.get();
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->IsActive()) {
            context.canvas = canvas;
            auto* raycaster = go->GetComponent<GraphicRaycaster>();
            // A nested active canvas replaces the outer one's answer, so without an active
            // raycaster of its own its graphics take no hits even if the outer canvas has one.
            context.reachable = raycaster && raycaster->IsActive();
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->enabled()) {
            // Under a group with blocksRaycasts off this is false for the subtree, until a group
            // that ignores its parents and has blocksRaycasts on makes it true again.
            context.groupsAllow = (group->ignoreParentGroups() || context.groupsAllow) && group->blocksRaycasts();
        } else if (auto* mask = dynamic_cast<Mask*>(c); mask && mask->IsActive() && !mask->Contains(point)) {
            return;
        } else if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            // Graphics are gathered first and tested after the loop, so a canvas, group or mask
            // listed later on the same object still counts for them.
            graphics.push_back(graphic);
        }
    }
    for (Graphic* graphic : graphics) {
        // Counted before the tests, so depth reflects drawing order even when earlier graphics are
        // not hit.
        ++depth;
        if (!context.canvas || !context.reachable || !context.groupsAllow || !graphic->IsActive() ||
            !graphic->raycastTarget() || !RectTransformUtility::RectangleContainsScreenPoint(graphic->rectTransform(), point))
            continue;
        RaycastResult hit;
        hit.gameObject = go;
        hit.sortingOrder = context.canvas->effectiveSortingOrder();
        hit.depth = depth;
        hit.screenPosition = point;
        hits.push_back(hit);
    }
    for (Transform* child : go->transform()->children()) CollectHits(child->gameObject(), context, point, depth, hits);
}

RaycastResult Top(const Vector2& position) {
    std::vector<RaycastResult> hits = EventSystem::RaycastAll(position);
    RaycastResult top;
    top.screenPosition = position;
    return hits.empty() ? top : hits.front();
}

void StartDragIfMoved(PointerEventData& data) {
    if (!data.pointerDrag || data.dragging) return;
    const float threshold = EventSystem::pixelDragThreshold;
    // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 100,
    // which is not below 100, so the drag starts; (5, 8) gives 89 and waits.
    if (data.useDragThreshold && (data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // Set after the call, so OnBeginDrag still sees dragging as false.
    data.dragging = true;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
    std::vector<RaycastResult> hits;
    int depth = 0;
    for (Canvas* root : Object::FindObjectsOfType<Canvas>())
        if (root->isRootCanvas()) CollectHits(root->gameObject(), RaycastContext{}, screenPoint, depth, hits);
    // Higher sorting order comes first, then greater depth. Depth runs on across root canvases, so
    // it also separates hits from two canvases of equal order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.depth > b.depth;
    });
    return hits;
}

void EventSystem::PointerDown(int pointerId, const Vector2& position, InputButton button) {
    PointerEventData& data = State().pressed[pointerId];
    // An earlier press with this id may have left a record, so it is cleared before being filled.
    data = PointerEventData();
    data.pointerId = pointerId;
    data.button = button;
    data.position = data.pressPosition = position;
    data.eligibleForClick = true;
    data.pointerCurrentRaycast = data.pointerPressRaycast = Top(position);
    GameObject* hit = data.pointerCurrentRaycast.gameObject;

    // Runs before the press handlers, so an object that selects itself on the press is not
    // deselected again by this line.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != currentSelectedGameObject()) SetSelectedGameObject(nullptr);

    GameObject* press =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses is still recorded, because PointerUp clicks
    // nothing but the recorded object.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = press;
    data.rawPointerPress = hit;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (data.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::PointerMove(int pointerId, const Vector2& position) {
    auto it = State().pressed.find(pointerId);
    if (it == State().pressed.end()) return;
    PointerEventData& data = it->second;
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = Top(position);
    StartDragIfMoved(data);
    if (!data.dragging || !data.pointerDrag) return;
    // When the drag belongs to another object, such as an ancestor of the pressed one, the pressed
    // object gets its pointer-up now and loses the click. Clearing pointerPress stops PointerUp
    // from sending a second one. If both are the same object, the click stays possible.
    if (data.pointerPress != data.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, const Vector2& position) {
    auto it = State().pressed.find(pointerId);
    if (it == State().pressed.end()) return;
    // A release at a new position is first played as a move, so the drag can start or catch up
    // before it ends.
    if (position != it->second.position) PointerMove(pointerId, position);
    // The record is copied and erased before the handlers run, so a handler that starts a new
    // press with the same id gets a fresh record that this call will not erase.
    PointerEventData data = it->second;
    State().pressed.erase(it);
    data.delta = Vector2::zero();
    data.pointerCurrentRaycast = Top(position);

    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The handler is looked up again at the release point: sliding between two children of one
    // button still clicks it, while releasing elsewhere does not.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject);
    if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging && data.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::Click(const Vector2& position, int pointerId) {
    PointerDown(pointerId, position);
    PointerUp(pointerId, position);
}

bool EventSystem::Click(GameObject* target, int pointerId) {
    auto* rect = target ? dynamic_cast<RectTransform*>(target->transform()) : nullptr;
    if (!rect) return false;
    const Vector2 center = RectTransformUtility::ScreenCenter(rect);
    // Read before the click, because the click's handlers may move or hide what is there.
    GameObject* top = Top(center).gameObject;
    Click(center, pointerId);
    return top && top->transform()->IsChildOf(target->transform());
}

bool EventSystem::Reaches(const GameObject* target) {
    auto* rect = target ? dynamic_cast<const RectTransform*>(target->transform()) : nullptr;
    if (!rect) return false;
    GameObject* top = Top(RectTransformUtility::ScreenCenter(rect)).gameObject;
    return top && top->transform()->IsChildOf(target->transform());
}

GameObject* EventSystem::currentSelectedGameObject() { return State().selected; }

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    EventState& state = State();
    if (state.selected.get() == selected) return;
    GameObject* old = state.selected;
    // Stored before the callbacks, so they already read the new selection, and selecting the same
    // object again from OnSelect returns early instead of recursing.
    state.selected = selected;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::TypeText(std::string_view typed) {
    GameObject* selected = State().selected;
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (!field || !field->isFocused() || !field->IsInteractable()) return false;
    field->TypeText(typed);
    return true;
}

}  // namespace engine
