/*
 * Fits a root canvas to the screen and lays out its tree. OnEnable and ForceUpdateCanvases force a
 * pass, while LateUpdate runs one only when the layout is dirty or the screen size changed. Nested
 * canvases return early from UpdateCanvas and leave the work to their root.
 */
#include "platform/ui/Canvas.h"

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Screen.h"

namespace engine {
namespace {

Canvas* ParentCanvas(const Canvas* canvas) {
    // The search begins at the parent so that a canvas does not find itself.
    Transform* parent = canvas->transform()->parent();
    return parent ? parent->gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const { return ParentCanvas(this) == nullptr; }

Canvas* Canvas::rootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = ParentCanvas(canvas)) canvas = parent;
    return canvas;
}

// Climbs until a canvas overrides or is the root: under a root of order 5, a nested canvas of
// order 2 yields 5, or 2 when it overrides.
int Canvas::effectiveSortingOrder() const {
    const Canvas* parent = ParentCanvas(this);
    return parent && !overrideSorting_ ? parent->effectiveSortingOrder() : sortingOrder_;
}

void Canvas::UpdateCanvas(bool force) {
    RectTransform* rect = rectTransform();
    const Vector2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    if (!rect || (!force && !rect->layoutDirty() && screen.x == laidOutFor_.x && screen.y == laidOutFor_.y) ||
        !isRootCanvas())
        return;
    laidOutFor_ = screen;
    std::vector<std::uint32_t> before, after;
    // Taken before the fitting below, so changes to the root rectangle count as movement too.
    rect->AppendLayoutState(before);
    const float scale = scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
    if (rect->localScale() != Vector3(scale, scale, scale)) rect->set_localScale(Vector3(scale, scale, scale));
    rect->set_pivot(Vector2(0.5f, 0.5f));
    rect->set_anchorMin(Vector2::zero());
    rect->set_anchorMax(Vector2::zero());
    // For a 1920 by 1080 screen at scale 2 the size is 960 by 540, which the local scale brings
    // back to full screen pixels.
    rect->set_sizeDelta(screen / scale);
    rect->set_anchoredPosition(screen * 0.5f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // A pass that left the tree as it found it would do the same next frame; one that moved
    // something is run again, as a later pass may move more (sizes that depend on sizes).
    rect->AppendLayoutState(after);
    if (after == before)
        rect->ClearLayoutDirty();
    else
        rect->MarkLayoutDirty();
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) canvas->UpdateCanvas(true);
}

void Canvas::OnEnable() { UpdateCanvas(true); }

void Canvas::LateUpdate() { UpdateCanvas(false); }

}  // namespace engine
