#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Screen.h"

namespace engine {
namespace {

Canvas* ParentCanvas(const Canvas* canvas) {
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

int Canvas::effectiveSortingOrder() const {
    const Canvas* parent = ParentCanvas(this);
    return parent && !overrideSorting_ ? parent->effectiveSortingOrder() : sortingOrder_;
}

void Canvas::UpdateCanvas() {
    RectTransform* rect = rectTransform();
    if (!rect || !isRootCanvas()) return;
    const float scale = scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
    const Vector2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    if (rect->localScale() != Vector3(scale, scale, scale)) rect->set_localScale(Vector3(scale, scale, scale));
    rect->set_pivot(Vector2(0.5f, 0.5f));
    rect->set_anchorMin(Vector2::zero());
    rect->set_anchorMax(Vector2::zero());
    rect->set_sizeDelta(screen / scale);
    rect->set_anchoredPosition(screen * 0.5f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) canvas->UpdateCanvas();
}

void Canvas::OnEnable() { UpdateCanvas(); }

void Canvas::LateUpdate() { UpdateCanvas(); }

}  // namespace engine
