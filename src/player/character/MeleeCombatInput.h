/*
 * Puts a melee layer between the plain third-person input and inputs built on it. Input methods
 * start a punch or a block, the fighter interface reports back when an attack begins, ends or is
 * broken, and both sides meet in two protected flags. The virtual methods are the points where a
 * derived input changes the behaviour, as the shooter input does.
 */
#pragma once
// The third-person input with melee combat: the fighter the package's melee manager and attack
// animations talk to. Attacks start only through MeleeWeakAttackInput (the character's punch).
#include "platform/packages/character/Damage.h"
#include "platform/packages/character/MeleeManager.h"
#include "player/character/ThirdPersonInput.h"

namespace Ostrel::CharacterController {

class MeleeCombatInput : public ThirdPersonInput, public engine::character::IMeleeFighter {
public:
    // Filled on first use by Melee(); it can be null before that.
    engine::Ref<engine::character::MeleeManager> MeleeManager;
    engine::Event<MeleeCombatInput*> onUpdateInput;
    bool lockInputByItemManager = false;
    bool lockMeleeInput = false;

    void SetLockMeleeInput(bool value) { lockMeleeInput = value; }

    void Awake() override;
    void FixedUpdate() override;
    void HandleInput() override;

    // The fighter interface.
    void OnEnableAttack() override;
    void OnDisableAttack() override;
    void ResetAttackTriggers() override;
    void BreakAttack(int breakAtkID) override;
    void OnRecoil(int recoilID) override;
    bool isBlocking() const override { return isBlocking_; }
    bool isAttacking() const override { return isAttacking_; }
    bool isArmed() const override;
    engine::character::ThirdPersonController* character() const override { return ThirdPersonControllerScript.get(); }
    engine::Transform* fighterTransform() const override { return const_cast<MeleeCombatInput*>(this)->transform(); }
    engine::GameObject* fighterGameObject() const override { return const_cast<MeleeCombatInput*>(this)->gameObject(); }
    void OnReceiveAttack(const engine::character::Damage& damage, engine::character::IMeleeFighter* attacker) override;

    // True during an attack and at zero health; the shooter input adds reloading.
    virtual bool lockInventory() const;
    virtual void MeleeWeakAttackInput();
    virtual void BlockingInput();
    virtual bool MeleeAttackStaminaConditions() const;
    virtual bool MeleeAttackConditions();
    virtual void UpdateMeleeAnimations();
    virtual void UpdateAttackBehaviour();

protected:
    engine::character::MeleeManager* Melee();
    // Raised by BlockingInput while stamina lasts and dropped by HandleInput as soon as its
    // conditions fail.
    bool isBlocking_ = false;
    bool isAttacking_ = false;
};

}  // namespace Ostrel::CharacterController
