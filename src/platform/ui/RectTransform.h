#pragma once
// RectTransform: a Transform with a rectangle placed relative to its parent's rectangle by
// anchors (fractions of the parent's rectangle), a pivot (fraction of its own), the pivot's
// offset from the anchor point (anchoredPosition) and the size beyond the anchors (sizeDelta).
// anchoredPosition is what stays when the parent's rectangle changes; moving the object
// through the Transform operations moves it too.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(const Vector2& value);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(const Vector2& value);
    Vector2 pivot() const { return pivot_; }
    void set_pivot(const Vector2& value);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(const Vector2& value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(const Vector2& value);
    // The lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void set_offsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void set_offsetMax(const Vector2& value);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // Corners in world space, clockwise from the lower left.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one parent edge, inset from it, with the given size along it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Layout bookkeeping: set on this rectangle and every one above it when something a layout
    // reads changed here (rectangle, pose, children, activity, the layout components and
    // graphics of the object); a root canvas lays its tree out again only when it is set.
    bool layoutDirty() const { return layoutDirty_; }
    void MarkLayoutDirty();
    void ClearLayoutDirty() { layoutDirty_ = false; }
    // The raw values a layout reads and writes, of this rectangle and every one below it, to
    // tell whether a layout pass left anything different.
    void AppendLayoutState(std::vector<std::uint32_t>& out) const;

protected:
    void EngineAwake() override;
    void EngineEnable() override;
    void EngineDisable() override;
    void OnTransformParentChanged() override;
    void OnTransformChanged() override;
    void OnTransformChildrenChanged() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void Sync() const;
    void Place();
    // Changes this rectangle keeping the anchored positions of itself and every descendant.
    void ChangeLayout(const std::function<void()>& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_{0.0f, 0.0f};
    // The local position this rectangle was last placed at (none before the first placing).
    mutable std::optional<Vector3> placedAt_;
    bool layoutDirty_ = true;
};

}  // namespace engine
