/*
 * Moves existing crowd groups onto a container's points, drawing a random unused group for each
 * point; groups that are not drawn stay where they are.
 */
#include "city/CrowdsController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

using namespace engine;

void CrowdsController::Populate(CrowdsContainer* container) {
    if (!container || Crowds.empty()) return;
    const size_t groups = Crowds.size();
    std::vector<bool> used(groups, false);
    const size_t places = std::min(container->Points.size(), groups);
    for (size_t i = 0; i < places; ++i) {
        Transform* point = container->Points[i].get();
        int pick = 0;
        // Redraws until an unused group comes up. This ends because places never exceeds groups: 5
        // points and 3 groups give 3 places. A null point still uses up its pick.
        do pick = Random::Range(0, static_cast<int>(groups));
        while (used[static_cast<size_t>(pick)]);
        used[static_cast<size_t>(pick)] = true;
        if (Transform* group = Crowds[static_cast<size_t>(pick)].get(); group && point)
            group->SetPositionAndRotation(point->position(), point->rotation());
    }
}

void CrowdsContainer::Set() {
    if (auto* controller = Object::FindObjectOfType<CrowdsController>()) controller->Populate(this);
}
