#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

template <class Own, class FromGroup, class FromGraphic>
float Size(const RectTransform* rect, Own own, FromGroup fromGroup, FromGraphic fromGraphic) {
    if (!rect) return 0.0f;
    const GameObject* go = rect->gameObject();
    for (const LayoutElement* element : go->GetComponents<LayoutElement>())
        if (element->IsActive() && own(element) >= 0.0f) return own(element);
    float size = 0.0f;
    for (const LayoutGroup* group : go->GetComponents<LayoutGroup>())
        if (group->IsActive()) size = std::max(size, fromGroup(group));
    for (const Graphic* graphic : go->GetComponents<Graphic>())
        if (graphic->IsActive()) size = std::max(size, fromGraphic(graphic));
    return size;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return Size(
        rect, [&](const LayoutElement* e) { return e->minSize(axis); },
        [&](const LayoutGroup* g) { return g->minSize(axis); }, [](const Graphic*) { return 0.0f; });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float preferred = Size(
        rect, [&](const LayoutElement* e) { return e->preferredSize(axis); },
        [&](const LayoutGroup* g) { return g->preferredSize(axis); },
        [&](const Graphic* g) { return axis == 0 ? g->preferredWidth() : g->preferredHeight(); });
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Size(
        rect, [&](const LayoutElement* e) { return e->flexibleSize(axis); },
        [](const LayoutGroup*) { return 0.0f; }, [](const Graphic*) { return 0.0f; });
}

}  // namespace engine
