#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

Color Graphic::drawnColor() const {
    Color drawn(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a);
    drawn.a *= CanvasGroup::Alpha(transform());
    return drawn;
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(const Vector2& screenPoint) const {
    if (!IsActive() || !raycastTarget_) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint)) return false;
    if (!CanvasGroup::AllowsRaycasts(transform())) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const Mask* mask = t->gameObject()->GetComponent<Mask>();
        if (mask && mask->IsActive() && !mask->Contains(screenPoint)) return false;
    }
    return true;
}

}  // namespace engine
