#pragma once
// The damage record every damage source hands to its receiver, and the receiver interfaces:
// anything that takes damage, and fighters that take melee attacks (and can block them).
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace engine::character {

struct Damage {
    int damageValue = 15;
    float staminaBlockCost = 5.0f;
    float staminaRecoveryDelay = 1.0f;
    bool ignoreDefense = false;
    bool activeRagdoll = false;
    Ref<Transform> sender;
    Ref<Transform> receiver;
    Vector3 hitPosition;
    int recoil_id = 0;
    int reaction_id = 0;
    std::string damageType;
};

class IDamageReceiver {
public:
    virtual ~IDamageReceiver() = default;
    virtual void TakeDamage(const Damage& damage, bool hitReaction = true) = 0;
};

class IMeleeFighter;

class IAttackReceiver {
public:
    virtual ~IAttackReceiver() = default;
    virtual void OnReceiveAttack(const Damage& damage, IMeleeFighter* attacker) = 0;
};

class ThirdPersonController;

// What an attacker's melee manager and the attack animation states call on a fighter.
class IMeleeFighter : public IAttackReceiver {
public:
    virtual void OnEnableAttack() = 0;
    virtual void OnDisableAttack() = 0;
    virtual void ResetAttackTriggers() = 0;
    virtual void BreakAttack(int breakAtkID) = 0;
    virtual void OnRecoil(int recoilID) = 0;
    virtual bool isBlocking() const = 0;
    virtual bool isAttacking() const = 0;
    virtual bool isArmed() const = 0;
    virtual ThirdPersonController* character() const = 0;
    virtual Transform* fighterTransform() const = 0;
    virtual GameObject* fighterGameObject() const = 0;
    // Makes the attack window events reach fighters; called by the package's components.
    static void RegisterAnimationEvents();
};

}  // namespace engine::character
