#pragma once
// ScrollRect: a content rectangle moved behind a viewport, by dragging or by normalised
// positions (0 = left or bottom edge of the content in view, 1 = right or top). Drags stop at
// the content's edges. Its scrollbars follow the content and move it when they change.
#include "platform/core/Action.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    // Raised with the normalised position whenever the content moves.
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* value) { content_ = value; }
    // The visible area; the scroll view's own rectangle when not set.
    RectTransform* viewport() const { return viewport_.get(); }
    void set_viewport(RectTransform* value) { viewport_ = value; }
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool value) { vertical_ = value; }
    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
    void set_horizontalScrollbar(Scrollbar* value) { horizontalScrollbar_ = value; }
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
    void set_verticalScrollbar(Scrollbar* value) { verticalScrollbar_ = value; }

    Vector2 normalizedPosition() const;
    void set_normalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void set_horizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void set_verticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;

private:
    RectTransform* viewRect() const;
    // Content and view rectangles in the view's local space.
    Rect ContentBounds() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void ClampToEdges(const Vector2& fallback);
    void Moved(const Vector2& before);
    void SyncScrollbar(Scrollbar* bar, int axis, float& shown);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    // The scrollbar values last set from the content (-1: not yet).
    float shownHorizontal_ = -1.0f;
    float shownVertical_ = -1.0f;
};

}  // namespace engine
