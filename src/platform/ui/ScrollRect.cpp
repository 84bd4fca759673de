/*
 * Scrolls content by changing its anchored position, with every measurement taken in the view's
 * local space. Normalised setters and drags both record the position first, move the content, then
 * report through Moved. A drag works from the pointer and content positions stored when it began.
 * Scrollbars are polled in LateUpdate: a bar whose value changed since the last pass moves the
 * content, and then the bar is refreshed from it.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {
namespace {

float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::viewRect() const { return viewport_ ? viewport_.get() : rectTransform(); }

// Takes the box around the content's four world corners once converted to view space, so rotated
// or scaled content is covered too. The infinite starting values make the first corner set both
// limits. The content must be set.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = viewRect();
    Vector2 min(Mathf::Infinity, Mathf::Infinity);
    Vector2 max(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& corner : content_->GetWorldCorners()) {
        const Vector3 local = view->InverseTransformPoint(corner);
        min = Vector2::Min(min, Vector2(local.x, local.y));
        max = Vector2::Max(max, Vector2(local.x, local.y));
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// Divides the length hidden below or left of the view by the total hidden length. With a view from
// 0 to 100 and content from -50 to 250, 200 is hidden and the result is 50 / 200 = 0.25.
float ScrollRect::NormalizedPosition(int axis) const {
    if (!content_ || !viewRect()) return 0.0f;
    const Rect view = viewRect()->rect();
    const Rect bounds = ContentBounds();
    const float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
    // With nothing hidden the division has no meaning, so the result is 1 or 0 by whether the
    // content starts before the view does.
    if (hidden <= 0.0f || Mathf::Approximately(hidden, 0.0f))
        return Axis(view.min(), axis) > Axis(bounds.min(), axis) ? 1.0f : 0.0f;
    return (Axis(view.min(), axis) - Axis(bounds.min(), axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content_ || !viewRect() || std::isnan(value)) return;
    const Rect view = viewRect()->rect();
    const Rect bounds = ContentBounds();
    const float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
    // Works the normalised formula backwards. Setting 0.5 in the example of -50 to 250 wants the
    // content to start at -100, so the anchored position shifts by -50.
    const float boundsMin = Axis(view.min(), axis) - value * hidden;
    Vector2 position = content_->anchoredPosition();
    const float target = Axis(position, axis) + boundsMin - Axis(bounds.min(), axis);
    // Differences of a hundredth of a unit or less are ignored, which keeps rounding noise from
    // moving the content.
    if (std::fabs(Axis(position, axis) - target) <= 0.01f) return;
    (axis == 0 ? position.x : position.y) = target;
    content_->set_anchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() const { return Vector2(NormalizedPosition(0), NormalizedPosition(1)); }

// Both axes move before the single report, so listeners never see a half-applied position.
void ScrollRect::set_normalizedPosition(const Vector2& value) {
    const Vector2 before = normalizedPosition();
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
    Moved(before);
}

void ScrollRect::set_horizontalNormalizedPosition(float value) {
    const Vector2 before = normalizedPosition();
    SetNormalizedPosition(value, 0);
    Moved(before);
}

void ScrollRect::set_verticalNormalizedPosition(float value) {
    const Vector2 before = normalizedPosition();
    SetNormalizedPosition(value, 1);
    Moved(before);
}

void ScrollRect::Moved(const Vector2& before) {
    const Vector2 now = normalizedPosition();
    if (now != before) onValueChanged.Invoke(now);
}

// The bounds are measured again for each axis because correcting the first one may have moved the
// content. A position of 1.2 is brought back to 1.
void ScrollRect::ClampToEdges(const Vector2& fallback) {
    const Rect view = viewRect()->rect();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Axis(ContentBounds().size(), axis) - Axis(view.size(), axis);
        if (hidden <= 0.0f) {
            // Content that fits stays where the drag found it.
            Vector2 position = content_->anchoredPosition();
            (axis == 0 ? position.x : position.y) = Axis(fallback, axis);
            content_->set_anchoredPosition(position);
            continue;
        }
        const float at = NormalizedPosition(axis);
        if (at < 0.0f || at > 1.0f) SetNormalizedPosition(std::clamp(at, 0.0f, 1.0f), axis);
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
    // The view does not move with the content, so its space is a steady reference for the pointer.
    // The drag starts only if this conversion succeeds.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
    Vector2 pointer;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, pointer)) return;
    const Vector2 before = normalizedPosition();
    // The offset is the total since the drag began, not a step since the last event. After the
    // pointer overshoots an edge, the content stays there until the pointer comes back past the
    // same point.
    const Vector2 moved = pointer - pointerStart_;
    Vector2 position = content_->anchoredPosition();
    if (horizontal_) position.x = contentStart_.x + moved.x;
    if (vertical_) position.y = contentStart_.y + moved.y;
    content_->set_anchoredPosition(position);
    ClampToEdges(contentStart_);
    Moved(before);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::SyncScrollbar(Scrollbar* bar, int axis, float& shown) {
    if (!bar || !content_ || !viewRect()) return;
    // A negative shown value means the bar has never been filled in, so its initial value must not
    // scroll the content.
    if (shown >= 0.0f && bar->value() != shown) {
        // The bar was moved: the content follows.
        const Vector2 before = normalizedPosition();
        SetNormalizedPosition(bar->value(), axis);
        Moved(before);
    }
    const float contentSize = Axis(ContentBounds().size(), axis);
    // A view of 100 over content of 300 gives a handle of a third of the track; content without
    // length gives a full one.
    bar->set_size(contentSize > 0.0f ? Axis(viewRect()->rect().size(), axis) / contentSize : 1.0f);
    bar->SetValueWithoutNotify(NormalizedPosition(axis));
    // Reads the value back because the bar may snap it: 0.3 on a bar of three steps becomes 0.5.
    // Storing 0.3 would look like a user's move on the next pass.
    shown = bar->value();
}

void ScrollRect::LateUpdate() {
    SyncScrollbar(horizontalScrollbar_, 0, shownHorizontal_);
    SyncScrollbar(verticalScrollbar_, 1, shownVertical_);
}

}  // namespace engine
