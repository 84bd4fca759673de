/*
 * Runs unarmed punches between fighters on flat ground and checks who loses health and stamina,
 * and when. A punch only sets animator parameters; later steps open the attack window, which calls
 * back into the fighter to charge stamina, and the fist's hit box delivers the damage. The struck
 * fighter then decides whether its block applies before passing the damage to its character.
 * Results are therefore read only after stepping far enough into or past the window.
 */
#include <gtest/gtest.h>

#include "CharacterScene.h"
#include "platform/packages/character/MeleeManager.h"

using namespace engine;
using namespace engine::character;

namespace {

// A fighter as a game's melee input would be: the attack window spends stamina, blocking lowers
// the damage by the melee manager's defence rate.
class Fighter : public MonoBehaviour, public IMeleeFighter {
public:
    bool blocking = false;
    bool attacking = false;
    std::vector<int> recoils;

    ThirdPersonController* character() const override { return GetComponent<ThirdPersonController>(); }
    Transform* fighterTransform() const override { return transform(); }
    GameObject* fighterGameObject() const override { return gameObject(); }
    bool isBlocking() const override { return blocking; }
    bool isAttacking() const override { return attacking; }
    bool isArmed() const override { return false; }
    // Stamina is charged when the window opens, not when the punch is asked for, so a punch that
    // never gets that far costs nothing.
    void OnEnableAttack() override {
        auto* manager = GetComponent<MeleeManager>();
        character()->currentStaminaRecoveryDelay = manager->GetAttackStaminaRecoveryDelay();
        character()->currentStamina -= manager->GetAttackStaminaCost();
        attacking = true;
    }
    void OnDisableAttack() override { attacking = false; }
    void ResetAttackTriggers() override {}
    void BreakAttack(int id) override { OnRecoil(id); }
    void OnRecoil(int id) override { recoils.push_back(id); }
    // Works on a copy of the damage, lowers it if the block holds, then always hands it to the
    // character. A blocked hit therefore still hurts unless the defence rate takes all of it.
    void OnReceiveAttack(const Damage& received, IMeleeFighter* attacker) override {
        Damage damage = received;
        auto* manager = GetComponent<MeleeManager>();
        // The block needs the attacker's position, so a blocking fighter must be given a non-null
        // attacker. A hit from outside the manager's defended side skips the whole branch,
        // including its stamina cost.
        if (!damage.ignoreDefense && blocking && manager && manager->CanBlockAttack(attacker->fighterTransform()->position())) {
            // The rate is a percentage: 20 damage at 50 becomes 20 - 10 = 10. The cast drops
            // fractions of the reduction, so 15 damage would lose 7 and leave 8. Rates below 1
            // leave the damage whole.
            if (manager->GetDefenseRate() >= 1.0f)
                damage.damageValue -= static_cast<int>(static_cast<float>(damage.damageValue) * manager->GetDefenseRate() / 100.0f);
            if (manager->CanBreakAttack()) attacker->BreakAttack(manager->GetDefenseRecoilID());
            manager->OnDefense();
            character()->currentStaminaRecoveryDelay = damage.staminaRecoveryDelay;
            character()->currentStamina -= damage.staminaBlockCost;
        }
        character()->TakeDamage(damage, !blocking);
    }
    void Punch() {
        GetComponent<Animator>()->SetInteger("AttackID", GetComponent<MeleeManager>()->GetAttackID());
        GetComponent<Animator>()->SetTrigger("WeakAttack");
    }
};

class MeleeTest : public engine::testing::CharacterTest {
protected:
    // Builds a fighter that deals 20 damage and blocks half. The fist sits 0.5 m ahead with a
    // radius of 0.35 m, so it reaches about 0.85 m from the fighter's centre: enough for an
    // opponent at 1 m, far too little for one at 3 m.
    Fighter* Make(const std::string& name, Vector3 feet, float yaw) {
        ThirdPersonController* c = Character(name, feet, yaw);
        auto* manager = c->gameObject()->AddComponent<MeleeManager>();
        manager->defaultDamage.damageValue = 20;
        manager->defaultDefenseRate = 50.0f;
        GameObject* fist = GameObject::Create(name + "Fist");
        fist->transform()->SetParent(c->transform(), false);
        fist->transform()->set_localPosition({0, 1.3f, 0.5f});
        auto* box = fist->AddComponent<HitBox>();
        box->radius = 0.35f;
        manager->unarmedHitBoxes.emplace_back(box);
        return c->gameObject()->AddComponent<Fighter>();
    }
    static float Health(Fighter* f) { return f->character()->currentHealth; }
};

TEST_F(MeleeTest, APunchHitsAFighterInReachOnceInItsWindowAndSpendsStamina) {
    Ground();
    Fighter* attacker = Make("Attacker", {0, 0, 0}, 0);
    Fighter* defender = Make("Defender", {0, 0, 1.0f}, 180);
    Fighter* bystander = Make("Bystander", {0, 0, 3.0f}, 180);
    Step(5);
    attacker->Punch();
    StepSeconds(0.1f);  // before the window opens
    EXPECT_EQ(attacker->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "Punch");
    EXPECT_FALSE(attacker->attacking);
    EXPECT_FLOAT_EQ(Health(defender), 100.0f);
    // Now 0.2 s into the punch, inside the window; 0.3 s later it has closed again.
    StepSeconds(0.1f);
    EXPECT_TRUE(attacker->attacking);
    EXPECT_TRUE(attacker->GetComponent<MeleeManager>()->isAttackActive());
    StepSeconds(0.3f);
    EXPECT_FALSE(attacker->attacking);
    // Exactly one hit of 20. The fist stays in reach for many frames of the window, and a second
    // hit would leave 60.
    EXPECT_FLOAT_EQ(Health(defender), 80.0f);
    EXPECT_FLOAT_EQ(Health(bystander), 100.0f);
    EXPECT_FLOAT_EQ(Health(attacker), 100.0f);
    EXPECT_NEAR(attacker->character()->currentStamina, 190.0f, 1e-3f);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{});
}

TEST_F(MeleeTest, BlockingChangesTheOutcomeOnlyForAttacksFromTheFront) {
    Ground();
    struct Case {
        const char* what;
        bool blocking;
        float defenderYaw;  // 180 faces the attacker
        float health, stamina;
    };
    // Blocking in front halves the 20 damage, giving 90 health, and costs 5 stamina. From behind
    // the block counts for nothing: full damage, and the 200 stamina stays untouched.
    const Case cases[] = {
        {"open", false, 180, 80, 200},
        {"blocked in front", true, 180, 90, 195},
        {"blocking, hit from behind", true, 0, 80, 200},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // All cases share one scene, so lanes 10 m apart keep each fist away from the other pairs.
        const float x = 10.0f * static_cast<float>(i);
        Fighter* attacker = Make("Attacker" + std::to_string(i), {x, 0, 0}, 0);
        Fighter* defender = Make("Defender" + std::to_string(i), {x, 0, 1.0f}, cases[i].defenderYaw);
        defender->blocking = cases[i].blocking;
        Step(5);
        attacker->Punch();
        // Long enough for the window to open and close, as the previous test times it.
        StepSeconds(0.6f);
        EXPECT_FLOAT_EQ(Health(defender), cases[i].health) << cases[i].what;
        EXPECT_NEAR(defender->character()->currentStamina, cases[i].stamina, 1e-3f) << cases[i].what;
    }
}

}  // namespace
