/*
 * Runs melee combat on top of the third-person input: it feeds attack and defence numbers to the
 * animator and settles incoming hits. A punch only sets an animator trigger; the attack itself
 * begins in OnEnableAttack, which charges stamina and locks rotation, and ends in OnDisableAttack.
 * Two flags tie the parts together: isAttacking_ holds back movement input, and isBlocking_
 * decides how a hit is reduced.
 */
#include "player/character/MeleeCombatInput.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Ostrel::CharacterController {

void MeleeCombatInput::Awake() {
    ThirdPersonInput::Awake();
    engine::character::IMeleeFighter::RegisterAnimationEvents();
}

engine::character::MeleeManager* MeleeCombatInput::Melee() {
    // The lookup repeats until a manager is found. The const methods read the field directly, so
    // they see null until a call here has filled it.
    if (!MeleeManager) MeleeManager = GetComponent<engine::character::MeleeManager>();
    return MeleeManager.get();
}

void MeleeCombatInput::FixedUpdate() {
    // Both run before the base step, so it already sees this step's lockSpeed and forceRootMotion.
    UpdateMeleeAnimations();
    UpdateAttackBehaviour();
    ThirdPersonInput::FixedUpdate();
}

void MeleeCombatInput::HandleInput() {
    if (!ThirdPersonControllerScript) return;
    // A block is only dropped here; BlockingInput is what raises it.
    if (!MeleeAttackConditions() || lockInputByItemManager || lockMeleeInput) isBlocking_ = false;
    if (!isAttacking_) ThirdPersonInput::HandleInput();
    onUpdateInput.Invoke(this);
}

bool MeleeCombatInput::MeleeAttackConditions() {
    auto* controller = ThirdPersonControllerScript.get();
    return Melee() && controller && !controller->customAction && !controller->lockMovement && !controller->isCrouching;
}

bool MeleeCombatInput::MeleeAttackStaminaConditions() const {
    auto* controller = ThirdPersonControllerScript.get();
    const auto* melee = MeleeManager.get();
    return controller && melee && controller->currentStamina - melee->GetAttackStaminaCost() >= 0.0f;
}

void MeleeCombatInput::MeleeWeakAttackInput() {
    engine::Animator* a = animator();
    // Melee() must come before the stamina check, which is const and reads the field without
    // looking the manager up. A cost that leaves exactly zero passes: 20 stamina allows a cost of
    // 20 but not 21.
    if (!a || !Melee() || !MeleeAttackStaminaConditions()) return;
    a->SetInteger("AttackID", MeleeManager->GetAttackID());
    a->SetTrigger("WeakAttack");
}

void MeleeCombatInput::BlockingInput() {
    auto* controller = ThirdPersonControllerScript.get();
    if (!animator() || !controller || !PlayerController) return;
    isBlocking_ = PlayerController->BlockInput && controller->currentStamina > 0.0f;
}

void MeleeCombatInput::UpdateMeleeAnimations() {
    engine::Animator* a = animator();
    if (!a || !Melee()) return;
    a->SetInteger("AttackID", MeleeManager->GetAttackID());
    a->SetInteger("DefenseID", MeleeManager->GetDefenseID());
    a->SetBool("IsBlocking", isBlocking_);
    a->SetFloat("MoveSet_ID", MeleeManager->GetMoveSetID(), 0.2f, engine::Time::deltaTime);
}

void MeleeCombatInput::UpdateAttackBehaviour() {
    auto* controller = ThirdPersonControllerScript.get();
    // While the animator is in a state tagged "Attack" both locks keep their last value, so they
    // are released after that state is left, not as soon as isAttacking_ drops.
    if (!controller || controller->IsAnimatorTag("Attack")) return;
    controller->lockSpeed = isAttacking_;
    controller->forceRootMotion = isAttacking_;
}

void MeleeCombatInput::OnEnableAttack() {
    auto* controller = ThirdPersonControllerScript.get();
    if (!controller || !Melee()) return;
    // The cost is charged when the attack begins, not when it is triggered, so a trigger that
    // leads to no attack costs nothing.
    controller->currentStaminaRecoveryDelay = MeleeManager->GetAttackStaminaRecoveryDelay();
    controller->currentStamina -= MeleeManager->GetAttackStaminaCost();
    controller->lockRotation = true;
    isAttacking_ = true;
}

void MeleeCombatInput::OnDisableAttack() {
    if (auto* controller = ThirdPersonControllerScript.get()) controller->lockRotation = false;
    isAttacking_ = false;
}

void MeleeCombatInput::ResetAttackTriggers() {
    if (engine::Animator* a = animator()) {
        a->ResetTrigger("WeakAttack");
        a->ResetTrigger("StrongAttack");
    }
}

void MeleeCombatInput::OnRecoil(int recoilID) {
    engine::Animator* a = animator();
    if (!a) return;
    a->SetInteger("RecoilID", recoilID);
    a->SetTrigger("TriggerRecoil");
    a->SetTrigger("ResetState");
    // Pending attack triggers are cleared so that a queued punch does not fire once the recoil is
    // over.
    a->ResetTrigger("WeakAttack");
    a->ResetTrigger("StrongAttack");
}

void MeleeCombatInput::BreakAttack(int breakAtkID) {
    ResetAttackTriggers();
    OnRecoil(breakAtkID);
}

bool MeleeCombatInput::lockInventory() const {
    auto* controller = ThirdPersonControllerScript.get();
    return isAttacking_ || (controller && controller->currentHealth <= 0.0f);
}

bool MeleeCombatInput::isArmed() const {
    const auto* melee = MeleeManager.get();
    if (!melee) return false;
    const auto* left = melee->leftWeapon.get();
    // A left-hand weapon that can only defend does not count as armed; a right-hand one counts
    // whatever its type.
    return melee->rightWeapon.get() || (left && left->meleeType != engine::character::MeleeType::OnlyDefense);
}

void MeleeCombatInput::OnReceiveAttack(const engine::character::Damage& damage,
                                       engine::character::IMeleeFighter* attacker) {
    auto* controller = ThirdPersonControllerScript.get();
    if (!controller) return;
    engine::character::Damage dealt = damage;
    auto* melee = Melee();
    const engine::Vector3 from = attacker && attacker->fighterTransform() ? attacker->fighterTransform()->position()
                                                                          : damage.hitPosition;
    if (!damage.ignoreDefense && isBlocking_ && melee && melee->CanBlockAttack(from)) {
        const float rate = melee->GetDefenseRate();
        // The rate is a percentage, and the cast drops the fraction of the cut: 25 damage at rate
        // 30 loses 7, not 7.5, and leaves 18. A rate below 1 cuts nothing.
        if (rate >= 1.0f) dealt.damageValue -= static_cast<int>(static_cast<float>(dealt.damageValue) * rate / 100.0f);
        if (melee->CanBreakAttack() && attacker) attacker->BreakAttack(melee->GetDefenseRecoilID());
        melee->OnDefense();
        controller->currentStaminaRecoveryDelay = damage.staminaRecoveryDelay;
        controller->currentStamina -= damage.staminaBlockCost;
    }
    // The flag follows isBlocking_ alone, so a hit the guard could not stop keeps its full damage
    // but still passes false.
    controller->TakeDamage(dealt, !isBlocking_);
}

}  // namespace Ostrel::CharacterController
