#pragma once
// The melee manager: what a fighter attacks and defends with (its weapons, or its fists), and the
// attack window. The "OnEnableAttack" and "OnDisableAttack" animation events open and close the
// window; while open, each physics step every hit box hits each fighter in its reach once per
// attack: through the attack-receiver interface when the target has one, else as plain damage.
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/packages/character/MeleeWeapon.h"

namespace engine::character {

class MeleeManager : public MonoBehaviour {
public:
    Ref<MeleeWeapon> leftWeapon;
    Ref<MeleeWeapon> rightWeapon;
    // Unarmed.
    std::vector<Ref<HitBox>> unarmedHitBoxes;
    character::Damage defaultDamage;
    int defaultAttackID = 0;
    int defaultDefenseID = 0;
    float defaultMoveSetID = 0.0f;
    float defaultStaminaCost = 10.0f;
    float defaultStaminaRecoveryDelay = 1.0f;
    float defaultDefenseRate = 0.0f;
    float defaultDefenseRange = 90.0f;
    int hitLayer = ~0;
    Event<const character::Damage&, GameObject*> onDamageHit;
    Event<> onDefense;

    int GetAttackID() const;
    int GetDefenseID() const;
    float GetMoveSetID() const;
    float GetAttackStaminaCost() const;
    float GetAttackStaminaRecoveryDelay() const;
    float GetDefenseRate() const;
    int GetDefenseRecoilID() const;
    bool CanBreakAttack() const;
    // Whether an attack from that point comes from within the defence range in front.
    bool CanBlockAttack(Vector3 attackPoint) const;
    // The defence step: raised when an attack was blocked.
    void OnDefense() { onDefense.Invoke(); }

    void SetRightWeapon(GameObject* weapon);
    void SetLeftWeapon(GameObject* weapon);

    // The attack window.
    void OnEnableAttack();
    void OnDisableAttack();
    bool isAttackActive() const { return attackActive_; }

    void Awake() override;
    void FixedUpdate() override;

private:
    MeleeWeapon* Defending() const;
    void Hit(HitBox* box, const character::Damage& base);

    bool attackActive_ = false;
    std::vector<Ref<GameObject>> hitThisAttack_;
};

}  // namespace engine::character
