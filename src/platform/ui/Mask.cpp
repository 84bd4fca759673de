/*
 * Tests screen points against the mask's own rectangle, whether or not its graphic shows.
 */
#include "platform/ui/Mask.h"

#include "platform/ui/RectTransformUtility.h"

namespace engine {

bool Mask::Contains(const Vector2& screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

}  // namespace engine
