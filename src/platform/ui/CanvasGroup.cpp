#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

// Calls visit(group) for each enabled group from `from` upward, until visit returns false or
// a group ignores its parents.
template <class Visit>
void ForEachGroup(const Transform* from, Visit visit) {
    for (const Transform* t = from; t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(group) || group->ignoreParentGroups()) return;
        }
    }
}

}  // namespace

void CanvasGroup::set_alpha(float value) { alpha_ = std::clamp(value, 0.0f, 1.0f); }

bool CanvasGroup::AllowsInteraction(const Transform* from) {
    bool allowed = true;
    ForEachGroup(from, [&](const CanvasGroup* group) { return allowed = group->interactable(); });
    return allowed;
}

float CanvasGroup::Alpha(const Transform* from) {
    float alpha = 1.0f;
    ForEachGroup(from, [&](const CanvasGroup* group) {
        alpha *= group->alpha();
        return true;
    });
    return alpha;
}

}  // namespace engine
