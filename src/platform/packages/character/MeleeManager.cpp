/*
 * Answers what the fighter attacks and defends with, and deals hits while the attack window is
 * open. Attack values come from the right weapon, defence values from the first weapon able to
 * defend, and both fall back to unarmed values. Animation events open and close the window,
 * FixedUpdate sweeps the hit boxes in between, and a list of targets already struck lasts for one
 * window.
 */
#include "platform/packages/character/MeleeManager.h"

#include <algorithm>

#include "platform/anim/AnimationEvents.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine::character {
namespace {

// Searches the object itself and then each parent, returning the first component that implements
// T, so the nearest one wins.
template <class T>
T* FindUp(Transform* t) {
    for (; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

}  // namespace

void MeleeManager::Awake() {
    static const bool registered = [] {
        AnimationEvents::Register<MeleeManager>("OnEnableAttack", &MeleeManager::OnEnableAttack);
        AnimationEvents::Register<MeleeManager>("OnDisableAttack", &MeleeManager::OnDisableAttack);
        return true;
    }();
    (void)registered;
    IMeleeFighter::RegisterAnimationEvents();
}

int MeleeManager::GetAttackID() const { return rightWeapon.get() ? rightWeapon->attackID : defaultAttackID; }

// The left weapon is asked before the right, and one marked OnlyAttack is passed over; null means
// the defence is unarmed.
MeleeWeapon* MeleeManager::Defending() const {
    for (MeleeWeapon* w : {leftWeapon.get(), rightWeapon.get()})
        if (w && w->meleeType != MeleeType::OnlyAttack) return w;
    return nullptr;
}

int MeleeManager::GetDefenseID() const {
    MeleeWeapon* w = Defending();
    return w ? w->defenseID : defaultDefenseID;
}

float MeleeManager::GetMoveSetID() const { return rightWeapon.get() ? rightWeapon->movesetID : defaultMoveSetID; }

float MeleeManager::GetAttackStaminaCost() const { return rightWeapon.get() ? rightWeapon->staminaCost : defaultStaminaCost; }

float MeleeManager::GetAttackStaminaRecoveryDelay() const {
    return rightWeapon.get() ? rightWeapon->staminaRecoveryDelay : defaultStaminaRecoveryDelay;
}

float MeleeManager::GetDefenseRate() const {
    MeleeWeapon* w = Defending();
    return w ? w->defenseRate : defaultDefenseRate;
}

int MeleeManager::GetDefenseRecoilID() const {
    MeleeWeapon* w = Defending();
    return w ? w->defenseRecoilID : 0;
}

bool MeleeManager::CanBreakAttack() const {
    MeleeWeapon* w = Defending();
    return w && w->breakAttack;
}

// The range is the whole arc, half to each side: with 90, an attack 40 degrees off the front is
// blocked and one at 50 is not. Height is left out of both directions, so a blow from above counts
// by its ground bearing.
bool MeleeManager::CanBlockAttack(Vector3 attackPoint) const {
    MeleeWeapon* w = Defending();
    const float range = w ? w->defenseRange : defaultDefenseRange;
    Vector3 to = attackPoint - transform()->position();
    to.y = 0.0f;
    // A point straight above, below or on the fighter has no bearing to measure, so it counts as
    // in front.
    if (to.sqrMagnitude() < 1e-8f) return true;
    Vector3 forward = transform()->forward();
    forward.y = 0.0f;
    return Vector3::Angle(forward, to) <= range * 0.5f;
}

void MeleeManager::SetRightWeapon(GameObject* weapon) { rightWeapon = weapon ? weapon->GetComponent<MeleeWeapon>() : nullptr; }

void MeleeManager::SetLeftWeapon(GameObject* weapon) { leftWeapon = weapon ? weapon->GetComponent<MeleeWeapon>() : nullptr; }

void MeleeManager::OnEnableAttack() {
    attackActive_ = true;
    // Clearing here too means a window opened again without being closed starts a new attack,
    // which can strike the same targets again.
    hitThisAttack_.clear();
}

void MeleeManager::OnDisableAttack() {
    attackActive_ = false;
    hitThisAttack_.clear();
}

void MeleeManager::FixedUpdate() {
    if (!attackActive_) return;
    // A right weapon replaces the unarmed boxes entirely, even if its own list is empty.
    if (MeleeWeapon* w = rightWeapon.get()) {
        for (const Ref<HitBox>& box : w->hitBoxes)
            if (box.get()) Hit(box.get(), w->damage);
    } else {
        for (const Ref<HitBox>& box : unarmedHitBoxes)
            if (box.get()) Hit(box.get(), defaultDamage);
    }
}

void MeleeManager::Hit(HitBox* box, const character::Damage& base) {
    IMeleeFighter* self = FindUp<IMeleeFighter>(transform());
    for (Collider* collider : Physics::OverlapSphere(box->transform()->position(), box->radius, hitLayer,
                                                     QueryTriggerInteraction::Ignore)) {
        // Colliders that share a rigid body count as one target, so a body made of several is
        // struck once and not once for each.
        Rigidbody* body = collider->attachedRigidbody();
        GameObject* target = body ? body->gameObject() : collider->gameObject();
        // The fighter's own object and its children, such as a weapon in its hand, are never
        // targets.
        if (target == gameObject() || target->transform()->IsChildOf(transform())) continue;
        const bool seen = std::any_of(hitThisAttack_.begin(), hitThisAttack_.end(),
                                      [target](const Ref<GameObject>& g) { return g.get() == target; });
        if (seen) continue;
        // Recorded before a receiver is sought, so a target without one is not searched again in
        // this window.
        hitThisAttack_.emplace_back(target);
        character::Damage damage = base;
        // Multiplying first matters with whole numbers: 40 at 50 percent gives 2000 / 100 = 20,
        // whereas 50 / 100 alone would be 0.
        damage.damageValue = base.damageValue * box->damagePercentage / 100;
        damage.sender = transform();
        damage.receiver = target->transform();
        damage.hitPosition = box->transform()->position();
        // An attack receiver comes first and also gets the attacker, which is null when no fighter
        // is found above this object. A target with neither interface raises no hit event.
        if (auto* receiver = FindUp<IAttackReceiver>(target->transform())) receiver->OnReceiveAttack(damage, self);
        else if (auto* plain = FindUp<IDamageReceiver>(target->transform())) plain->TakeDamage(damage, true);
        else continue;
        onDamageHit.Invoke(damage, target);
    }
}

}  // namespace engine::character
