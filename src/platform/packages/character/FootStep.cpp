/*
 * Simulates steps without an animated skeleton: each foot trigger rises and falls with the
 * distance its parent has travelled, and touching a collider on the way reports a step to the
 * owning FootStep. FootStep::Init has to link the triggers to their owner first, since a foot
 * without one reports nothing.
 */
#include "platform/packages/character/FootStep.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"

namespace engine::character {

Collider* FootStepTrigger::trigger() const { return GetComponent<Collider>(); }

void FootStepTrigger::Start() {
    restPosition_ = transform()->localPosition();
    if (Transform* root = transform()->parent()) lastRootPosition_ = root->position();
}

void FootStepTrigger::FixedUpdate() {
    Transform* root = transform()->parent();
    // Also guards the division by strideLength below.
    if (!root || strideLength <= 0.0f) return;
    Vector3 moved = root->position() - lastRootPosition_;
    lastRootPosition_ = root->position();
    // Only horizontal travel counts, so jumping or falling does not advance the stride.
    moved.y = 0.0f;
    walked_ += moved.magnitude();
    // Up during the first half of the foot's stride, on the ground for the second.
    const float phase = walked_ / strideLength + strideOffset;
    // The phase counts whole strides. With a stride of 1 and no offset, 0.25 walked gives a sine
    // of 1 and full lift, while 0.75 gives -1 and the foot stays at rest height. An offset of 0.5
    // makes a foot move opposite to one with none.
    const float lift = std::sin(phase * 2.0f * Mathf::PI);
    transform()->set_localPosition(restPosition_ + Vector3::up() * (lift > 0.0f ? lift * liftHeight : 0.0f));
}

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
    // Keeps the two feet from triggering each other; with a single foot there is no pair.
    if (feet.size() == 2) Physics::IgnoreCollision(feet[0], feet[1]);
    for (Collider* own : gameObject()->GetComponentsInChildren<Collider>()) {
        // The feet became triggers above, so this test also skips them if they are among the
        // children. What remains is the body's solid colliders, which must not register as ground.
        if (!own->enabled() || own->isTrigger()) continue;
        for (Collider* foot : feet) Physics::IgnoreCollision(foot, own);
    }
}

}  // namespace engine::character
