/*
 * Walks a tree of rectangles from its root twice, once for each axis, letting an object's fitters
 * and group act before those of its children.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

void Apply(RectTransform* rect, int axis) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) return;
    // Fitters size the rectangle before its groups place the children in it.
    LayoutGroup* group = nullptr;
    // Only the first active group is kept, so two groups on one object don't both place the same
    // children.
    for (const auto& component : go->components()) {
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get()); fitter && fitter->IsActive())
            fitter->SetLayout(axis);
        else if (auto* own = dynamic_cast<LayoutGroup*>(component.get()); own && own->IsActive() && !group)
            group = own;
    }
    if (group) group->SetLayout(axis);
    // Children come last, since their own groups need the size just given to them.
    for (Transform* child : rect->children())
        if (auto* childRect = dynamic_cast<RectTransform*>(child)) Apply(childRect, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    Apply(root, 0);
    Apply(root, 1);
}

}  // namespace engine
