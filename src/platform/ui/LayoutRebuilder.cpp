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
    for (ContentSizeFitter* fitter : go->GetComponents<ContentSizeFitter>())
        if (fitter->IsActive()) fitter->SetLayout(axis);
    for (LayoutGroup* group : go->GetComponents<LayoutGroup>())
        if (group->IsActive()) group->SetLayout(axis);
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
