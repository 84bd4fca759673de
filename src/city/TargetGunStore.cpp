/*
 * Turns damage into a push on the target's rigid body, and does nothing without one.
 */
#include "city/TargetGunStore.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {
constexpr float kForcePerDamage = 0.2f;
}

void TargetGunStore::TakeDamage(const character::Damage& damage, bool /*hitReaction*/) {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) return;
    body->set_isKinematic(false);
    // Damage 50 gives a force of 10. The body has to be non-kinematic by now, since a kinematic
    // one ignores forces.
    body->AddForceAtPosition(transform()->forward() * (static_cast<float>(damage.damageValue) * kForcePerDamage),
                             transform()->position());
}
