/*
 * Drives characters through real physics steps and checks the motion that comes out: speeds,
 * obstacles, jumping, crouching, rolling, stamina, strafing and damage. Tests place blocks, let
 * the character settle for a few steps, then set its held input or call an action and step on.
 * Actions such as Jump, Roll and Crouch change flags at once, while positions, collider size and
 * stamina recovery are read after further steps. A character at rest has its feet about 0.02 m
 * above the surface, which is why that offset recurs in the expected heights.
 */
#include <gtest/gtest.h>

#include "CharacterScene.h"
#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

using namespace engine;
using namespace engine::character;

namespace {

using MotorTest = engine::testing::CharacterTest;

// Leaves out height, so settling on the ground does not count as distance travelled.
float Horizontal(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

TEST_F(MotorTest, WalksRunsSprintsAndCrouchesAtItsSetSpeeds) {
    struct Case {
        const char* what;
        Vector2 move;
        bool walkByDefault, sprint, crouch;
        float expected;  // m/s
    };
    // The gait depends on how far the stick is pushed: {0.3, 0.3} has a length of about 0.42 and
    // walks at 2 m/s, while a full push runs at 4 m/s.
    const Case cases[] = {
        {"run", {0, 1}, false, false, false, 4.0f},
        {"walk by default", {0, 1}, true, false, false, 2.0f},
        {"half stick walks", {0.3f, 0.3f}, false, false, false, 2.0f},
        {"sprint", {0, 1}, false, true, false, 6.0f},
        {"crouch", {1, 0}, false, false, true, 1.5f},
    };
    Ground();
    std::vector<ThirdPersonController*> characters;
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* c = Character(cases[i].what, {10.0f * static_cast<float>(i), 0, 0});
        c->freeSpeed.walkByDefault = cases[i].walkByDefault;
        characters.push_back(c);
    }
    Step(10);
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].crouch) characters[i]->Crouch();
        Input(characters[i])->move = cases[i].move;
        Input(characters[i])->sprint = cases[i].sprint;
    }
    // Half a second to get up to speed. The distance covered in the following second then equals
    // the speed in m/s.
    StepSeconds(0.5f);
    std::vector<Vector3> start;
    for (auto* c : characters) start.push_back(c->transform()->position());
    StepSeconds(1.0f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Vector3 end = characters[i]->transform()->position();
        EXPECT_NEAR(Horizontal(start[i], end), cases[i].expected, 0.05f) << cases[i].what;
        EXPECT_NEAR(end.y, 0.02f, 0.02f) << cases[i].what;
        EXPECT_TRUE(characters[i]->isGrounded) << cases[i].what;
    }
    EXPECT_EQ(log.Messages(), std::vector<std::string>{});
}

TEST_F(MotorTest, ClimbsTheStepAndTheRampButNotTheBoxOrTheSteepSlope) {
    Ground();
    // Its top is at 0.4 m and it spans z = 3 to 7. At 4 m/s for 1.5 s the character gets to about
    // z = 6 at most, so it is still on top when checked.
    Block("Step", {0, 0.2f, 5}, {3, 0.4f, 4});
    // A 20° ramp rising along +z from z = 2 on its lane.
    Block("Ramp", {10, 0, 5}, {3, 0.2f, 8}, {-20, 0, 0});
    // Its front face is at z = 3.5. The body stops its own radius short of that, hence the 0.29 m
    // taken off below.
    Block("Box", {20, 0.5f, 5}, {3, 1, 3});
    Block("Steep", {30, 0, 5}, {3, 0.2f, 8}, {-60, 0, 0});
    ThirdPersonController* onStep = Character("Stepper", {0, 0, 0});
    ThirdPersonController* onRamp = Character("Ramper", {10, 0, 0});
    ThirdPersonController* atBox = Character("Boxer", {20, 0, 0});
    ThirdPersonController* atSteep = Character("Steeper", {30, 0, 0});
    Step(5);
    for (auto* c : {onStep, onRamp, atBox, atSteep}) Input(c)->move = {0, 1};
    StepSeconds(1.5f);
    EXPECT_NEAR(onStep->transform()->position().y, 0.42f, 0.03f);
    EXPECT_GT(onStep->transform()->position().z, 4.0f);
    // On the ramp, the feet follow its surface (20° up from where it leaves the floor, z = 4.71).
    const Vector3 ramp = onRamp->transform()->position();
    EXPECT_GT(ramp.z, 5.5f);
    // The block's upper face lies 0.1 m from its centre, so it meets the floor at 5 - 0.1 / sin
    // 20° = 4.71. At z = 6 the feet should be at 1.29 * 0.364 + 0.02 = 0.49 m.
    EXPECT_NEAR(ramp.y, (ramp.z - 4.71f) * std::tan(20.0f * Mathf::Deg2Rad) + 0.02f, 0.05f);
    // The box is above the step offset: a wall.
    EXPECT_LT(atBox->transform()->position().z, 3.5f - 0.29f);
    EXPECT_NEAR(atBox->transform()->position().y, 0.02f, 0.03f);
    // The steep slope stops the character at its foot and says so.
    EXPECT_LT(atSteep->transform()->position().y, 0.3f);
    EXPECT_TRUE(atSteep->stopMove);
    EXPECT_FALSE(onRamp->stopMove);
}

TEST_F(MotorTest, JumpsOntoTheBox) {
    Ground();
    // Spans z = 1 to 4 with its top at 1 m.
    Block("Box", {0, 0.5f, 2.5f}, {3, 1, 3});
    ThirdPersonController* c = Character("Jumper", {0, 0, -1.5f});
    Step(5);
    Input(c)->move = {0, 1};
    StepSeconds(0.1f);
    const float stamina = c->currentStamina;
    c->Jump();
    EXPECT_TRUE(c->isJumping);
    // No step lies between the call and this check: Jump itself takes the stamina.
    EXPECT_FLOAT_EQ(c->currentStamina, stamina - c->jumpStamina);
    StepSeconds(0.2f);
    EXPECT_FALSE(c->isGrounded);
    StepSeconds(1.0f);
    Input(c)->move = {};
    StepSeconds(0.3f);
    EXPECT_TRUE(c->isGrounded);
    EXPECT_FALSE(c->isJumping);
    EXPECT_NEAR(c->transform()->position().y, 1.02f, 0.03f);
    // Walking to the edge, it stands on the box while any part of it does, then drops.
    Input(c)->move = {0, 1};
    while (c->transform()->position().z < 4.0f + 0.05f) Step();
    // The character's centre is now just past the edge at z = 4, with part of its body still over
    // the box.
    Input(c)->move = {};
    StepSeconds(0.3f);
    EXPECT_TRUE(c->isGrounded);
    EXPECT_NEAR(c->transform()->position().y, 1.02f, 0.03f);
    Input(c)->move = {0, 1};
    StepSeconds(0.6f);
    EXPECT_NEAR(c->transform()->position().y, 0.02f, 0.05f);
    // A jump from the floor, and no second one in the air.
    c->Jump();
    // The second call follows without a step, so the refusal has to come from state the first jump
    // set. Unchanged stamina shows that it was refused.
    const float afterJump = c->currentStamina;
    c->Jump();
    EXPECT_FLOAT_EQ(c->currentStamina, afterJump);
}

TEST_F(MotorTest, CrouchesUnderTheLowCeilingAndCannotStandUpThere) {
    Ground();
    Block("Ceiling", {0, 1.55f, 3.5f}, {4, 0.3f, 3});  // from z = 2 to 5, its underside at 1.4 m
    ThirdPersonController* c = Character("Croucher", {0, 0, 0});
    Step(5);
    // Standing, the character is too tall to pass under.
    Input(c)->move = {0, 1};
    StepSeconds(1.0f);
    EXPECT_LT(c->transform()->position().z, 2.0f);
    // The stick is still held, so crouching is all it takes to move on under the ceiling.
    c->Crouch();
    EXPECT_TRUE(c->isCrouching);
    StepSeconds(1.0f);
    EXPECT_GT(c->transform()->position().z, 3.0f);
    Input(c)->move = {};
    Step(3);
    // Crouch toggles. Here it asks to stand up, which 1.4 m of headroom refuses for a body 1.8 m
    // tall.
    c->Crouch();
    EXPECT_TRUE(c->isCrouching);
    EXPECT_FLOAT_EQ(c->_capsuleCollider()->height(), c->crouchHeight);
    // Out in the open it stands up.
    Input(c)->move = {0, 1};
    // From beyond z = 3, two seconds at 1.5 m/s lead past the ceiling's end at z = 5.
    StepSeconds(2.0f);
    c->Crouch();
    EXPECT_FALSE(c->isCrouching);
    // The flag changes at once, but the collider's height is checked only after further steps.
    Step(2);
    EXPECT_FLOAT_EQ(c->_capsuleCollider()->height(), 1.8f);
}

TEST_F(MotorTest, RollsForwardForItsDurationAndSpendsStamina) {
    Ground();
    ThirdPersonController* c = Character("Roller", {0, 0, 0});
    Step(5);
    const Vector3 start = c->transform()->position();
    c->Roll();
    EXPECT_TRUE(c->isRolling);
    EXPECT_FLOAT_EQ(c->currentStamina, c->maxStamina - c->rollStamina);
    // The animator may still be blending into the roll right after the call, so either sign is
    // accepted.
    EXPECT_TRUE(c->IsAnimatorTag("CustomAction") || c->animator()->IsInTransition(0));
    c->Roll();  // no second roll while rolling
    EXPECT_FLOAT_EQ(c->currentStamina, c->maxStamina - c->rollStamina);
    StepSeconds(0.7f);
    EXPECT_FALSE(c->isRolling);
    // Taken from the character's own settings, so tuning the roll does not break the test. The
    // tolerance leaves room for starting and stopping.
    EXPECT_NEAR(c->transform()->position().z - start.z, c->rollSpeed * c->rollDuration, 0.25f);
    EXPECT_FLOAT_EQ(c->_capsuleCollider()->height(), 1.8f);
}

TEST_F(MotorTest, SprintDrainsStaminaWhichRecoversAfterTheDelay) {
    Ground();
    ThirdPersonController* c = Character("Sprinter", {0, 0, 0});
    // The steps below bring the current stamina down to this new maximum, which the following
    // checks count on.
    c->maxStamina = 30.0f;
    Step(5);
    Input(c)->move = {0, 1};
    Input(c)->sprint = true;
    StepSeconds(0.5f);
    EXPECT_TRUE(c->isSprinting);
    // Half a second costs 15, so sprinting drains 30 per second. After 1.1 s that would be 33, and
    // the value stops at 0.
    EXPECT_NEAR(c->currentStamina, 30.0f - 15.0f, 1.0f);
    StepSeconds(0.6f);
    // Out of breath: back to running.
    EXPECT_FLOAT_EQ(c->currentStamina, 0.0f);
    EXPECT_FALSE(c->isSprinting);
    EXPECT_FLOAT_EQ(c->targetSpeed, c->freeSpeed.runningSpeed);
    Input(c)->sprint = false;
    StepSeconds(0.9f);  // within the recovery delay
    EXPECT_FLOAT_EQ(c->currentStamina, 0.0f);
    StepSeconds(0.5f);
    EXPECT_GT(c->currentStamina, 10.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(c->currentStamina, 30.0f);
}

TEST_F(MotorTest, StrafingKeepsFacingTheCamera) {
    Ground();
    ThirdPersonController* c = Character("Strafer", {0, 0, 0});
    GameObject* camera = GameObject::Create("Camera");
    camera->transform()->SetPositionAndRotation({0, 2, -4}, Quaternion::Euler(10, 30, 0));
    // Input is relative to this camera. Only its yaw of 30° matters for the heading; the 10° pitch
    // must not tilt the movement.
    Input(c)->camera = camera->transform();
    Step(5);
    c->Strafe();
    EXPECT_TRUE(c->isStrafing);
    Input(c)->move = {1, 0};  // sideways
    StepSeconds(1.0f);
    EXPECT_NEAR(c->transform()->eulerAngles().y, 30.0f, 0.5f);
    // It moved along its own right, not where it faces.
    const Vector3 moved = c->transform()->position();
    // The character started at the origin, so its position is also its displacement.
    EXPECT_NEAR(Vector3::Angle({moved.x, 0, moved.z}, Quaternion::Euler(0, 30, 0) * Vector3::right()), 0.0f, 3.0f);
    // Free movement turns the body towards the way it goes instead.
    c->Strafe();
    // Straight back from a camera at 30° is 30 + 180 = 210°.
    Input(c)->move = {0, -1};
    StepSeconds(1.0f);
    EXPECT_NEAR(c->transform()->eulerAngles().y, 210.0f, 0.5f);
}

TEST_F(MotorTest, DamageLowersHealthToZeroOnceAndTheDeadEventCarriesTheObject) {
    Ground();
    ThirdPersonController* c = Character("Target", {0, 0, 0});
    Step(2);
    std::vector<int> received;
    std::vector<GameObject*> dead;
    c->onReceiveDamage.AddListener([&](const Damage& d) { received.push_back(d.damageValue); });
    c->onDead.AddListener([&](GameObject* go) { dead.push_back(go); });
    Damage hit;
    hit.damageValue = 60;
    c->TakeDamage(hit);
    EXPECT_FLOAT_EQ(c->currentHealth, 40.0f);
    EXPECT_FALSE(c->isDead());
    // The first hit left 40, so this one kills. The next finds the character dead and raises
    // neither event: two damages received, one death.
    c->TakeDamage(hit);
    c->TakeDamage(hit);
    EXPECT_TRUE(c->isDead());
    EXPECT_EQ(received, (std::vector<int>{60, 60}));
    EXPECT_EQ(dead, std::vector<GameObject*>{c->gameObject()});
}

}  // namespace
