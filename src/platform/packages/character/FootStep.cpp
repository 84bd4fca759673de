#include "platform/packages/character/FootStep.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace engine::character {

Collider* FootStepTrigger::trigger() const { return GetComponent<Collider>(); }

void FootStepTrigger::OnTriggerEnter(Collider* other) {
    if (FootStep* step = owner.get(); step && step->isActiveAndEnabled()) step->StepOnSurface(this, other);
}

void FootStep::Init() {
    FootStepTrigger* left = leftFootTrigger.get();
    FootStepTrigger* right = rightFootTrigger.get();
    if (!left && !right) {
        Debug::Log("Missing FootStep Sphere Trigger, please unfold the FootStep Component to create the triggers.", this);
        return;
    }
    std::vector<Collider*> feet;
    for (FootStepTrigger* foot : {left, right}) {
        if (!foot) continue;
        foot->owner = this;
        if (Collider* c = foot->trigger()) {
            c->set_isTrigger(true);
            feet.push_back(c);
        }
    }
    if (feet.size() == 2) Physics::IgnoreCollision(feet[0], feet[1]);
    for (Collider* own : gameObject()->GetComponentsInChildren<Collider>()) {
        if (!own->enabled() || own->isTrigger()) continue;
        for (Collider* foot : feet) Physics::IgnoreCollision(foot, own);
    }
}

}  // namespace engine::character
