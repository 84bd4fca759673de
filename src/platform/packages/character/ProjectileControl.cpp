/*
 * Sweeps a ray over the bullet's path in each physics step and ends the bullet at the first hit it
 * accepts. A hit has to pass two filters, one for the shooter and ignored tags and one for
 * triggers, before damage by distance goes to the nearest receiver above the collider. After that
 * done_ keeps later steps from doing anything.
 */
#include "platform/packages/character/ProjectileControl.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine::character {
namespace {

IDamageReceiver* ReceiverOf(Collider* collider) {
    for (Transform* t = collider->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* receiver = dynamic_cast<IDamageReceiver*>(c.get())) return receiver;
    return nullptr;
}

}  // namespace

// For a trigger only the collider's own object is checked, not its parents, so a plain trigger on
// a child of a damageable character lets shots through.
bool StopsShots(const Collider& collider) {
    if (!collider.isTrigger()) return true;
    for (const auto& c : collider.gameObject()->components())
        if (dynamic_cast<IDamageReceiver*>(c.get())) return true;
    return false;
}

// With 100 damage and a drop-off from 8 to 50, a hit at 29 keeps 1 - 21 / 42 = 0.5 and deals 50.
// An end at or before the start gives 0 for anything past the start, so the division never has a
// zero range.
int ProjectileControl::DamageAt(float distance) const {
    if (!damageByDistance || distance <= DropOffStart) return damage.damageValue;
    if (distance >= DropOffEnd || DropOffEnd <= DropOffStart) return 0;
    const float kept = 1.0f - (distance - DropOffStart) / (DropOffEnd - DropOffStart);
    return Mathf::RoundToInt(static_cast<float>(damage.damageValue) * kept);
}

void ProjectileControl::Start() {
    // The first sweep starts from here; left unset, it would run from the default vector instead
    // of the spawn point.
    lastPosition_ = transform()->position();
    Object::Destroy(gameObject(), destroyLife);
}

bool ProjectileControl::Ignored(const RaycastHit& hit) const {
    Transform* t = hit.transform();
    if (!t) return true;
    if (Transform* shooter = shooterTransform.get(); shooter && (t == shooter || t->IsChildOf(shooter))) return true;
    const std::string& tag = hit.collider->gameObject()->tag();
    return std::find(ignoreTags.begin(), ignoreTags.end(), tag) != ignoreTags.end();
}

void ProjectileControl::FixedUpdate() {
    if (done_) return;
    auto* body = GetComponent<Rigidbody>();
    if (!body) return;
    // The way flown in the last step (a launch takes effect within a step) and the way ahead.
    const Vector3 from = lastPosition_;
    // The extra five percent makes neighbouring sweeps overlap: at 100 units a second and a 0.02
    // second step it looks 2.1 ahead instead of 2.
    const Vector3 to = transform()->position() + body->velocity() * (Time::fixedDeltaTime * 1.05f);
    lastPosition_ = transform()->position();
    const float travel = Vector3::Distance(from, to);
    if (travel <= 1e-6f) return;
    const Vector3 direction = (to - from) / travel;
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, direction, travel, hitLayer, QueryTriggerInteraction::Collide)) {
        if (Ignored(hit) || !StopsShots(*hit.collider)) continue;
        // Set before the listeners and the damage run, so a further physics step cannot deal the
        // hit twice.
        done_ = true;
        onCastCollider.Invoke(hit);
        if (IDamageReceiver* receiver = ReceiverOf(hit.collider)) {
            Damage dealt = damage;
            // The distance is a straight line from startPosition, which whoever launches the
            // bullet has to fill in, as Start does not.
            dealt.damageValue = DamageAt(Vector3::Distance(startPosition, hit.point));
            dealt.hitPosition = hit.point;
            dealt.receiver = hit.transform();
            receiver->TakeDamage(dealt, true);
        }
        body->set_velocity(Vector3::zero());
        transform()->set_position(hit.point);
        Object::Destroy(gameObject());
        return;
    }
}

}  // namespace engine::character
