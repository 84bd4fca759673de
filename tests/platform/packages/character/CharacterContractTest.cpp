/*
 * Checks how the character package works with the component a game puts beside it, the
 * ICharacterController. Owned adds such a component, a GameCharacter, to a ready character, and
 * the tests then see whether damage, camera and ammunition rights, weapon poses and copied
 * templates follow what it says. Further tests cover foot-step triggers, the arm solver and input
 * axes on their own. Components find each other while the engine steps, so objects are set up in
 * full first, then stepped, then checked.
 */
#include <gtest/gtest.h>

#include "CharacterScene.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/packages/character/AmmoDisplay.h"
#include "platform/packages/character/ControlAimCanvas.h"
#include "platform/packages/character/FootStep.h"
#include "platform/packages/character/GenericInput.h"
#include "platform/packages/character/ICharacterController.h"
#include "platform/packages/character/IKSolver.h"
#include "platform/packages/character/ItemManager.h"
#include "platform/packages/character/ShooterManager.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;
using namespace engine::character;

namespace {

// The game's side of the contract: owns the health, says whether it is the local player.
class GameCharacter : public MonoBehaviour, public ICharacterController {
public:
    // Read by the shooter code to decide who owns the camera and the ammunition display.
    bool local = true;
    // False keeps the weapon's own hand target, true takes the male one.
    bool swapLeftIK = false;
    std::vector<int> damage;
    // Only notes the value and leaves the controller's health alone, so a test can tell whether
    // the motor itself has taken any away.
    void TakeDamage(const Damage& d) override { damage.push_back(d.damageValue); }
    bool IsLocalPlayerCharacter() const override { return local; }
    bool SwapLeftIKFlag() const override { return swapLeftIK; }
};

class CharacterContractTest : public engine::testing::CharacterTest {
protected:
    // The flag is set before the first Step, in time for components that ask for it when they
    // start.
    ThirdPersonController* Owned(const std::string& name, Vector3 feet, bool local) {
        ThirdPersonController* c = Character(name, feet);
        c->gameObject()->AddComponent<GameCharacter>()->local = local;
        return c;
    }
};

TEST_F(CharacterContractTest, TheMotorsDamageEntryGoesToTheGamesCharacter) {
    Ground();
    ThirdPersonController* c = Owned("Player", {0, 0, 0}, true);
    // Lets the controller find its GameCharacter before damage arrives.
    Step(2);
    int raised = 0;
    c->onReceiveDamage.AddListener([&](const Damage&) { ++raised; });
    c->onDead.AddListener([&](GameObject*) { ADD_FAILURE() << "the game raises the death"; });
    Damage hit;
    // More than the full health of 100, so a motor that kept its own count would raise onDead at
    // the first hit and fail the test.
    hit.damageValue = 150;
    c->TakeDamage(hit, false);
    // The second argument makes no difference here: both calls reach the game's character and both
    // raise onReceiveDamage.
    c->TakeDamage(hit, true);
    EXPECT_EQ(c->GetComponent<GameCharacter>()->damage, (std::vector<int>{150, 150}));
    EXPECT_EQ(raised, 2);
    EXPECT_FLOAT_EQ(c->currentHealth, 100.0f);
}

TEST_F(CharacterContractTest, OnlyTheLocalPlayersShooterMovesTheCameraAndShowsAmmunition) {
    Ground();
    auto* display = GameObject::Create("Ammo")->AddComponent<AmmoDisplay>();
    // A leftover text shows that the local shooter really takes hold of the display and clears it.
    display->text = "stale";
    ThirdPersonController* local = Owned("Local", {0, 0, 0}, true);
    ThirdPersonController* remote = Owned("Remote", {3, 0, 0}, false);
    auto* localShooter = local->gameObject()->AddComponent<ShooterManager>();
    auto* remoteShooter = remote->gameObject()->AddComponent<ShooterManager>();
    Step();
    EXPECT_TRUE(localShooter->applyRecoilToCamera);
    EXPECT_TRUE(localShooter->useAmmoDisplay);
    EXPECT_EQ(display->text, "");
    EXPECT_FALSE(remoteShooter->applyRecoilToCamera);
    EXPECT_FALSE(remoteShooter->useAmmoDisplay);
    // The aim canvas follows the local player's controller.
    auto* canvas = GameObject::Create("AimCanvas")->AddComponent<ControlAimCanvas>();
    // No Step lies between adding the canvas and this check, so the canvas has to know its
    // character at once. With a remote character also in the scene, it must pick the local one.
    EXPECT_EQ(canvas->character(), local);
    Input(local)->move = {0, 1};
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(canvas->crosshairSpread, 1.5f);
}

// One rifle template serves two characters. For the first the weapon model moves to the female
// locator, 0.05 up, and the hand target stays; for the second the hand target is replaced by the
// male one and the model stays at 0.
TEST_F(CharacterContractTest, EquippingFixesTheWeaponPoseForTheCharacter) {
    Resources::RegisterTemplate("Tests/Rifle", [] {
        GameObject* go = GameObject::Create("Rifle");
        auto* gun = go->AddComponent<ShooterWeapon>();
        gun->WeaponType = WeaponType::AssaultRifle;
        auto child = [&](const char* name, Vector3 local) {
            GameObject* c = GameObject::Create(name);
            // False keeps the child's local values, so the offset set next is relative to the
            // rifle wherever it is held.
            c->transform()->SetParent(go->transform(), false);
            c->transform()->set_localPosition(local);
            return c->transform();
        };
        gun->handIKTarget = child("HandTarget", {0, 0, 0.4f});
        gun->handIKTargetMale = child("HandTargetMale", {0, 0, 0.5f});
        gun->WeaponRoot = child("Model", {0, 0, 0});
        gun->FemaleRootLocator = child("FemaleLocator", {0, 0.05f, 0.1f});
        return go;
    });
    Ground();
    for (bool swap : {false, true}) {
        // The second character stands 3 to the side because the first is still in the scene.
        ThirdPersonController* c = Owned(swap ? "Male" : "Female", {swap ? 3.0f : 0.0f, 0, 0}, true);
        c->GetComponent<GameCharacter>()->swapLeftIK = swap;
        auto* items = c->gameObject()->AddComponent<ItemManager>();
        // The item points to its template by name; id 5 is what EquipItemByID looks up below.
        items->items.push_back(Item{5, "Rifle", "Tests/Rifle", 0.1f, {}});
        c->gameObject()->AddComponent<ShooterManager>();
        Step();
        EXPECT_EQ(items->characterController(), c->GetComponent<GameCharacter>());
        items->EquipItemByID(5);
        // The equipped object is read only after some time has passed, as equipping is not done
        // within the call.
        StepSeconds(0.2f);
        auto* gun = items->equippedObject()->GetComponent<ShooterWeapon>();
        if (swap) {
            EXPECT_EQ(gun->handIKTarget->gameObject()->name(), "HandTargetMale");
            EXPECT_NEAR(gun->WeaponRoot->localPosition().y, 0.0f, 1e-5f);
        } else {
            EXPECT_EQ(gun->handIKTarget->gameObject()->name(), "HandTarget");
            EXPECT_NEAR(gun->WeaponRoot->localPosition().y, 0.05f, 1e-5f);
        }
    }
}

TEST_F(CharacterContractTest, FootStepTriggersIgnoreTheCharacterAndReportSteps) {
    Ground();
    ThirdPersonController* c = Character("Walker", {0, 0, 0});
    auto* steps = c->gameObject()->AddComponent<FootStep>();
    std::vector<FootStepTrigger*> feet;
    for (const char* name : {"LeftFoot", "RightFoot"}) {
        GameObject* foot = GameObject::Create(name);
        foot->transform()->SetParent(c->transform(), false);
        // The sphere goes on before the FootStepTrigger, which uses it as its collider.
        foot->AddComponent<SphereCollider>()->set_radius(0.05f);
        feet.push_back(foot->AddComponent<FootStepTrigger>());
    }
    steps->leftFootTrigger = feet[0];
    steps->rightFootTrigger = feet[1];
    // The set-up happens in this step, so both triggers must be assigned before it. It turns the
    // spheres into triggers and makes them ignore each other and the character's capsule, which
    // would otherwise report steps on the character itself.
    Step();
    EXPECT_TRUE(feet[0]->trigger()->isTrigger());
    EXPECT_TRUE(Physics::GetIgnoreCollision(feet[0]->trigger(), feet[1]->trigger()));
    EXPECT_TRUE(Physics::GetIgnoreCollision(feet[1]->trigger(), c->_capsuleCollider()));
    std::vector<std::string> stepped;
    steps->onStep.AddListener([&](FootStepTrigger* foot, Collider* ground) {
        stepped.push_back(foot->gameObject()->name() + ":" + ground->gameObject()->name());
    });
    // Called by hand, so the test does not depend on a foot really touching the ground. The floor
    // is the only box in the scene.
    feet[0]->OnTriggerEnter(Object::FindObjectOfType<BoxCollider>());
    EXPECT_EQ(stepped, std::vector<std::string>{"LeftFoot:Floor"});
    // Without triggers the set-up says what is missing.
    auto* bare = GameObject::Create("Bare")->AddComponent<FootStep>();
    Step();
    (void)bare;
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Missing FootStep Sphere Trigger, please unfold the FootStep Component to create the triggers."});
}

TEST_F(CharacterContractTest, TheLeftHandSolverReachesItsTargetByWeight) {
    GameObject* root = GameObject::Create("Model");
    auto* animator = root->AddComponent<Animator>();
    auto bone = [](const char* name, Transform* parent, Vector3 local) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        go->transform()->set_localPosition(local);
        return go->transform();
    };
    // The arm hangs straight along -x: shoulder at -0.2, elbow at -0.5, hand at -0.8.
    Transform* upper = bone("LeftUpperArm", root->transform(), {-0.2f, 1.4f, 0});
    Transform* lower = bone("LeftLowerArm", upper, {-0.3f, 0, 0});
    Transform* hand = bone("LeftHand", lower, {-0.3f, 0, 0});
    IKSolver solver(animator, AvatarIKGoal::LeftHand);
    ASSERT_TRUE(solver.isValid());
    // About 0.42 from the shoulder and so within the arm's reach of 0.6; a target farther away
    // could not be met exactly.
    const Vector3 grip{-0.3f, 1.2f, 0.35f};
    // The weight is set before the position because SetIKPosition is what moves the bones, at once
    // and without a Step. Weight 0 leaves the hand at -0.8.
    solver.SetIKWeight(0.0f);
    solver.SetIKPosition(grip);
    EXPECT_NEAR(hand->position().x, -0.8f, 1e-5f);
    solver.SetIKWeight(1.0f);
    solver.SetIKPosition(grip);
    EXPECT_LT(Vector3::Distance(hand->position(), grip), 1e-3f);
}

TEST_F(CharacterContractTest, CopiesOfACharacterTemplateMoveOnTheirOwnBodies) {
    // The factory captures this fixture, so the template can be built only while this test runs.
    Resources::RegisterTemplate("Tests/Walker", [this] {
        ThirdPersonController* c = Owned("Walker", {0, 0, 0}, true);
        c->gameObject()->AddComponent<ItemManager>();
        return c->gameObject();
    });
    Ground();
    GameObject* walker = Resources::Load<GameObject>("Tests/Walker");
    // Two copies of one template, 5 apart. A pointer copied from the template and not looked up
    // again would make a copy move or ask another character, which the checks below would catch.
    auto* a = Object::Instantiate(walker, Vector3{0, 0.02f, 0}, Quaternion::identity())->GetComponent<ThirdPersonController>();
    auto* b = Object::Instantiate(walker, Vector3{5, 0.02f, 0}, Quaternion::identity())->GetComponent<ThirdPersonController>();
    Step();
    EXPECT_EQ(a->_rigidbody(), a->GetComponent<Rigidbody>());
    EXPECT_EQ(b->_capsuleCollider(), b->GetComponent<CapsuleCollider>());
    // charController() gives the interface, so it is cast back to compare it with the component.
    EXPECT_EQ(dynamic_cast<GameCharacter*>(b->charController()), b->GetComponent<GameCharacter>());
    EXPECT_EQ(b->GetComponent<ItemManager>()->characterController(), b->GetComponent<GameCharacter>());
    // Only the first copy is driven; the second staying at z = 0 proves that the two share no body
    // or input.
    Input(a)->move = {0, 1};
    StepSeconds(1.0f);
    EXPECT_GT(a->transform()->position().z, 3.0f);
    EXPECT_NEAR(b->transform()->position().z, 0.0f, 1e-3f);
}

TEST_F(CharacterContractTest, GenericInputReadsTheKeyboardAxisThenTheOnScreenOne) {
    GenericInput zoom("Mouse ScrollWheel", "", "");
    EXPECT_FLOAT_EQ(zoom.GetAxis(), 0.0f);
    GenericInput move("Horizontal", "", "Main-Joystick-X");
    // The on-screen axis is found by the third name, and only counts as long as the keyboard axis
    // gives nothing.
    TouchControls::SetAxis("Main-Joystick-X", 0.5f);
    Step();
    EXPECT_FLOAT_EQ(move.GetAxis(), 0.5f);
    move.enabled = false;
    // The on-screen axis still holds 0.5; a disabled input reads 0 regardless.
    EXPECT_FLOAT_EQ(move.GetAxis(), 0.0f);
}

}  // namespace
