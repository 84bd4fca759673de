/*
 * Works out the minimum, preferred and flexible size of an object on one axis from its active
 * components. The values of layout elements are gathered apart from those of groups and graphics
 * and put over them at the end, so it does not matter which kind comes first on the object.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

LayoutSizes LayoutUtility::GetSizes(const RectTransform* rect, int axis) {
    LayoutSizes sizes;
    if (!rect) return sizes;
    float ownMin = -1.0f, ownPreferred = -1.0f, ownFlexible = -1.0f;
    for (const auto& component : rect->gameObject()->components()) {
        if (const auto* element = dynamic_cast<const LayoutElement*>(component.get())) {
            if (!element->IsActive()) continue;
            // The first element with a value of 0 or more wins; a negative one leaves the size
            // open for the next.
            if (ownMin < 0.0f) ownMin = element->minSize(axis);
            if (ownPreferred < 0.0f) ownPreferred = element->preferredSize(axis);
            if (ownFlexible < 0.0f) ownFlexible = element->flexibleSize(axis);
        } else if (const auto* group = dynamic_cast<const LayoutGroup*>(component.get())) {
            if (!group->IsActive()) continue;
            sizes.min = std::max(sizes.min, group->minSize(axis));
            sizes.preferred = std::max(sizes.preferred, group->preferredSize(axis));
        } else if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
            if (!graphic->IsActive()) continue;
            sizes.preferred = std::max(sizes.preferred, axis == 0 ? graphic->preferredWidth() : graphic->preferredHeight());
        }
    }
    if (ownMin >= 0.0f) sizes.min = ownMin;
    if (ownPreferred >= 0.0f) sizes.preferred = ownPreferred;
    if (ownFlexible >= 0.0f) sizes.flexible = ownFlexible;
    // An element asking a minimum of 50 over a graphic preferring 30 gives a preferred size of 50.
    sizes.preferred = std::max(sizes.min, sizes.preferred);
    return sizes;
}

}  // namespace engine
