/*
 * Multiplies a graphic's colour by its tint and by the alpha of the canvas groups that apply, and
 * looks up the canvas it belongs to.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

Color Graphic::drawnColor() const {
    Color drawn(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a);
    drawn.a *= CanvasGroup::Alpha(transform());
    return drawn;
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

}  // namespace engine
