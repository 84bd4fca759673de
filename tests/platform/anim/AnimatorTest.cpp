/*
 * Drives animators through controllers written as JSON and checks transitions, crossfades,
 * parameters, layers, events, update modes and IK. A test builds an animator with Make, sets
 * parameters or calls Play or CrossFade, lets time pass, and reads the state info or what a
 * receiver recorded. Step and StepSeconds run whole engine frames, while Update moves one animator
 * by a chosen time, which allows very long frames. Event functions are registered by name with
 * AnimationEvents and reach the EventCounter on the animator's object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/AnimatorIKReceiver.h"
#include "platform/core/Engine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

// Idle -> Move by a condition on each parameter kind; Move -> Idle at its exit time.
const char* kLocomotion = R"({
  "parameters": [
    {"name": "Speed", "type": "Float"}, {"name": "Mode", "type": "Int", "default": 2},
    {"name": "Grounded", "type": "Bool", "default": true}, {"name": "Jump", "type": "Trigger"}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "loop": true, "length": 1},
      {"name": "Move", "tag": "Moving", "loop": true, "length": 0.5},
      {"name": "Attack", "tag": "Attack", "length": 0.8},
      {"name": "Fall"}, {"name": "Land"}, {"name": "Special"}
    ],
    "transitions": [
      {"from": "Idle", "to": "Move", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
      {"from": "Move", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
      {"from": "Any State", "to": "Attack", "conditions": [{"parameter": "Jump", "mode": "If"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1.0},
      {"from": "Idle", "to": "Fall", "conditions": [{"parameter": "Grounded", "mode": "IfNot"}]},
      {"from": "Fall", "to": "Land", "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 5}]},
      {"from": "Land", "to": "Special", "conditions": [{"parameter": "Mode", "mode": "NotEqual", "threshold": 5}]}
    ]}]
})";

using AnimatorTest = engine::testing::AnimatorTest;

TEST_F(AnimatorTest, TransitionsFollowEachConditionKind) {
    Animator* a = Make(kLocomotion);
    Step();
    EXPECT_EQ(State(a), "Idle");

    struct Case {
        const char* what;
        std::function<void()> set;
        const char* expected;
    };
    // The cases form one chain, so their order matters: each starts in the state where the one
    // before it ended. Mode 4 is not 5, so Fall holds; 5 leads to Land, and the 1 set through the
    // hash then leads on to Special.
    const std::vector<Case> cases = {
        {"float greater", [&] { a->SetFloat("Speed", 0.5f); }, "Move"},
        {"float less", [&] { a->SetFloat("Speed", 0.0f); }, "Idle"},
        {"bool false", [&] { a->SetBool("Grounded", false); }, "Fall"},
        {"int not yet equal", [&] { a->SetInteger("Mode", 4); }, "Fall"},
        {"int equals", [&] { a->SetInteger("Mode", 5); }, "Land"},
        {"int not equal", [&] { a->SetInteger(Animator::StringToHash("Mode"), 1); }, "Special"},
        {"trigger from any state", [&] { a->SetTrigger("Jump"); }, "Attack"},
    };
    for (const Case& c : cases) {
        c.set();
        // The transitions have no duration, so a single frame is enough to arrive.
        Step();
        EXPECT_EQ(State(a), c.expected) << c.what;
    }
    // The trigger was used up by the transition it fired; the attack runs out at its exit time.
    EXPECT_FALSE(a->GetBool("Jump"));
    // The chain left Grounded false; without this the animator would go on from Idle to Fall once
    // the attack is over.
    a->SetBool("Grounded", true);
    // The attack lasts 0.8 s and leaves after one full pass, so it still runs after 0.7 s and has
    // ended after 0.85 s.
    StepSeconds(0.7f);
    EXPECT_EQ(State(a), "Attack");
    StepSeconds(0.15f);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, TagsAndNormalizedTimeDescribeTheCurrentState) {
    Animator* a = Make(kLocomotion);
    a->SetTrigger("Jump");
    Step();
    // A copy of this moment; later progress needs a new call, as below.
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Attack"));
    // A state answers to its short name and to its name with the layer in front.
    EXPECT_TRUE(info.IsName("Base Layer.Attack"));
    EXPECT_TRUE(info.IsTag("Attack"));
    EXPECT_FALSE(info.IsTag("Moving"));
    EXPECT_FLOAT_EQ(info.length, 0.8f);
    Step(24);  // 0.4 s of 0.8
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // An untagged state answers no tag, not even the empty one.
    a->Play("Idle");
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsTag(""));
}

TEST_F(AnimatorTest, CrossFadeBlendsIntoTheNextStateForItsDuration) {
    Animator* a = Make(kLocomotion);
    Step();
    a->SetFloat("Speed", 1.0f);  // so Move stays once reached
    a->CrossFadeInFixedTime("Move", 0.25f);
    EXPECT_TRUE(a->IsInTransition(0));
    // While the fade runs, the state faded from stays the current one and the target is the next
    // one. The target becomes current only when the fade is complete, here between 0.2 s and 0.3
    // s.
    EXPECT_EQ(State(a), "Idle");
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Move");
    StepSeconds(0.2f);
    EXPECT_TRUE(a->IsInTransition(0));
    StepSeconds(0.1f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Move");
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "");
    // A normalized duration counts passes of the state faded from (Move: 0.5 s a pass).
    a->CrossFade("Attack", 0.5f);
    // Half of a 0.5 s pass is 0.25 s, so the fade still runs after 0.2 s and is over after 0.3 s.
    StepSeconds(0.2f);
    EXPECT_TRUE(a->IsInTransition(0));
    StepSeconds(0.1f);
    EXPECT_EQ(State(a), "Attack");
    // Play cuts at once, at the time asked.
    a->Play("Idle", 0, 0.25f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, UnknownNamesAreRefusedWithAWarning) {
    // Both warnings are announced before the calls that cause them; the comparison with
    // log.Messages() then makes sure that nothing else was logged.
    ExpectLog(LogType::Warning, "Parameter 'Sped' does not exist.");
    ExpectLog(LogType::Warning, "Animator.GotoState: State could not be found: Run");
    Animator* a = Make(kLocomotion);
    a->SetFloat("Sped", 1.0f);
    a->Play("Run");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Parameter 'Sped' does not exist.",
                                                         "Animator.GotoState: State could not be found: Run"}));
    // The refused value was not stored, and an unknown name reads as 0.
    EXPECT_FLOAT_EQ(a->GetFloat("Sped"), 0.0f);
    // Without a controller every name is kept.
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetInteger("Emote-Id", 3);
    EXPECT_EQ(bare->GetInteger("Emote-Id"), 3);
}

TEST_F(AnimatorTest, HashesAreStableAcrossRuns) {
    // One text is a literal, the other is put together at run time: only the characters may count.
    EXPECT_EQ(Animator::StringToHash("InputVertical"), Animator::StringToHash(std::string("Input") + "Vertical"));
    // These are the 32-bit FNV-1a values for the empty text and for "a". Comparing with fixed
    // numbers catches a change of the hash that comparing two calls would miss. The casts are
    // there because the ids are signed.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_NE(Animator::StringToHash("AttackID"), Animator::StringToHash("DefenseID"));
}

TEST_F(AnimatorTest, DampedSetterApproachesItsTargetWithoutOvershoot) {
    Animator* a = Make(kLocomotion);
    float last = 0.0f;
    for (int i = 0; i < 12; ++i) {  // 0.2 s
        // The extra arguments are the damping time and the time passed since the last call. Each
        // call covers only part of the remaining way, so the setter has to be called again and
        // again; no engine step is needed in between.
        a->SetFloat("Speed", 1.0f, 0.2f, kFrame);
        EXPECT_GT(a->GetFloat("Speed"), last);
        last = a->GetFloat("Speed");
    }
    // After 0.2 s, as long as the damping time itself, the value is past half way but still short
    // of the target.
    EXPECT_GT(last, 0.5f);
    EXPECT_LT(last, 1.0f);
    for (int i = 0; i < 120; ++i) a->SetFloat("Speed", 1.0f, 0.2f, kFrame);
    EXPECT_NEAR(a->GetFloat("Speed"), 1.0f, 1e-3f);
    // The small allowance is for float rounding, not for overshoot.
    EXPECT_LE(a->GetFloat("Speed"), 1.0f + 1e-6f);
}

// No layer names a default state. Each has just one state, and the test finds Emote-Ended current
// in the last layer without having played it.
const char* kLayers = R"({
  "layers": [
    {"name": "Base Layer", "states": [{"name": "Idle", "loop": true}]},
    {"name": "OnlyArms", "weight": 0, "states": [{"name": "Hold", "loop": true}]},
    {"name": "Emotes", "weight": 1, "states": [{"name": "Emote-Ended"}]}
  ]
})";

TEST_F(AnimatorTest, LayersAreFoundByNameAndKeepTheirWeights) {
    Animator* a = Make(kLayers);
    EXPECT_EQ(a->layerCount(), 3);
    EXPECT_EQ(a->GetLayerIndex("OnlyArms"), 1);
    EXPECT_EQ(a->GetLayerIndex("Nope"), -1);
    EXPECT_EQ(a->GetLayerName(2), "Emotes");
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);
    a->SetLayerWeight(1, 0.4f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.4f);
    // Weights are limited to 1, so 7 reads back as 1. Further down, an index beyond the last layer
    // simply reads as 0.
    a->SetLayerWeight(1, 7.0f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
    a->SetLayerWeight(0, 0.0f);  // the base layer always counts fully
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(9), 0.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(2).IsName("Emote-Ended"));
    // Play finds the first layer holding the state.
    a->Play("Hold");
    EXPECT_EQ(State(a, 1), "Hold");
}

// Counts the events it receives, by name.
class EventCounter : public MonoBehaviour {
public:
    std::vector<std::string> heard;
    void OnEnableAttack() { heard.push_back("OnEnableAttack"); }
    void OnDisableAttack() { heard.push_back("OnDisableAttack"); }
    // A negative number throws before anything is recorded, which gives the tests a failing
    // receiver: the state Throws sends -1 and then 1.
    void Step(int n) {
        if (n < 0) throw std::runtime_error("bad step");
        heard.push_back("Step" + std::to_string(n));
    }
};

// Where a length is given it is 1, so seconds and fractions of a pass are the same number and the
// event times can be compared directly with the times the tests step.
const char* kEvents = R"({
  "layers": [{"name": "Base Layer", "states": [
    {"name": "Walk", "loop": true, "length": 1, "events": [{"time": 0.25, "function": "Step", "int": 1},
                                                         {"time": 0.75, "function": "Step", "int": 2}]},
    {"name": "Swing", "length": 1, "events": [{"time": 0.2, "function": "OnEnableAttack"},
                                             {"time": 0.6, "function": "OnDisableAttack"}]},
    {"name": "Silent", "loop": true, "events": [{"time": 0.5, "function": "NobodyListens"}]},
    {"name": "Throws", "events": [{"time": 0.1, "function": "Step", "int": -1}, {"time": 0.5, "function": "Step", "int": 1}]}
  ]}]
})";

TEST_F(AnimatorTest, EventsFireOncePerPassEvenAcrossLongFrames) {
    AnimationEvents::Register<EventCounter>("OnEnableAttack", &EventCounter::OnEnableAttack);
    AnimationEvents::Register<EventCounter>("OnDisableAttack", &EventCounter::OnDisableAttack);
    AnimationEvents::Register<EventCounter>("Step", &EventCounter::Step);
    Animator* a = Make(kEvents);
    auto* counter = a->gameObject()->AddComponent<EventCounter>();
    // Walk is the first state and runs without being played; one second is one pass, with one
    // event at 0.25 and one at 0.75.
    StepSeconds(1.0f);
    EXPECT_EQ(counter->heard, (std::vector<std::string>{"Step1", "Step2"}));
    counter->heard.clear();
    // Two and a half passes in three long frames: every pass is heard, none twice.
    a->Update(1.1f);
    // The updates take the time from 1.0 to 2.1, 3.0 and 3.5. The events at 1.25, 1.75, 2.25, 2.75
    // and 3.25 each fall into just one of them.
    a->Update(0.9f);
    a->Update(0.5f);
    EXPECT_EQ(counter->heard, (std::vector<std::string>{"Step1", "Step2", "Step1", "Step2", "Step1"}));
    counter->heard.clear();
    // A state that does not loop fires each event once, even when one frame spans it all.
    a->Play("Swing", 0, 0.0f);
    a->Update(3.0f);
    // More time after the end must not add anything.
    a->Update(1.0f);
    EXPECT_EQ(counter->heard, (std::vector<std::string>{"OnEnableAttack", "OnDisableAttack"}));
    // A disabled receiver hears nothing, and an event nobody hears is reported.
    counter->heard.clear();
    counter->set_enabled(false);
    a->Play("Walk", 0, 0.0f);
    // Passes the event at 0.25, which the receiver would have recorded had it been enabled.
    a->Update(0.5f);
    EXPECT_TRUE(counter->heard.empty());
    ExpectLog(LogType::Error, "AnimationEvent 'NobodyListens' on state 'Silent' has no receiver!");
    // Emptied so that the comparison below sees only what the Silent state causes.
    log.Clear();
    a->Play("Silent", 0, 0.0f);
    a->Update(0.6f);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"AnimationEvent 'NobodyListens' on state 'Silent' has no receiver!"}));
    // A receiver that throws is reported; the animator goes on.
    ExpectLog(LogType::Error, "Exception in EventCounter.Step: bad step");
    counter->set_enabled(true);
    a->Play("Throws", 0, 0.0f);
    // Covers both events: the one at 0.1 throws, and the one at 0.5 must still arrive.
    a->Update(0.6f);
    EXPECT_EQ(counter->heard, (std::vector<std::string>{"Step1"}));
}

TEST_F(AnimatorTest, PhysicsModeAdvancesOnTheFixedStepOnly) {
    Animator* normal = Make(kEvents, "Normal");
    Animator* physics = Make(kEvents, "Physics");
    physics->updateMode = AnimatorUpdateMode::AnimatePhysics;
    normal->Play("Swing", 0, 0.0f);
    physics->Play("Swing", 0, 0.0f);
    AnimationEvents::Register<EventCounter>("OnEnableAttack", &EventCounter::OnEnableAttack);
    AnimationEvents::Register<EventCounter>("OnDisableAttack", &EventCounter::OnDisableAttack);
    normal->gameObject()->AddComponent<EventCounter>();
    physics->gameObject()->AddComponent<EventCounter>();
    // The animator in normal mode moves with the frame, while the other one waits for a fixed
    // step.
    Step(1, 0.01f);  // no fixed step is due yet
    EXPECT_NEAR(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(physics->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // The 0.01 s from the first frame is not lost: with the 0.05 s here it makes 0.06 s, three
    // fixed steps of 0.02 s.
    Step(1, 0.05f);  // 0.06 s: three fixed steps
    EXPECT_NEAR(physics->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.06f, 1e-4f);
}

// Sets a hand goal and the look-at target at each IK pass.
class Reacher : public MonoBehaviour, public AnimatorIKReceiver {
public:
    Vector3 target;
    float weight = 1.0f;
    int passes = 0;
    // Writes the goals anew at each pass, so a target or weight changed by the test takes effect
    // at the next one.
    void OnAnimatorIK(int) override {
        ++passes;
        auto* a = GetComponent<Animator>();
        a->SetIKPosition(AvatarIKGoal::LeftHand, target);
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, weight);
        a->SetLookAtPosition(target);
        // Full weight, with the head doing all the turning: body, eyes and clamp get 0.
        a->SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    }
};

// The name matters, because the animator finds its bones by it. The position is relative to the
// parent.
GameObject* Bone(const std::string& name, Transform* parent, Vector3 local) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->set_localPosition(local);
    return go;
}

TEST_F(AnimatorTest, IKGoalsMoveTheBonesFoundByName) {
    Animator* a = Make(kLayers);
    Transform* root = a->transform();
    // From a chest at height 1.4 the arm runs along x by -0.2, -0.3 and -0.3, so the hand rests at
    // (-0.8, 1.4, 0), the position expected at the end.
    Transform* upper = Bone("LeftUpperArm", Bone("Chest", root, {0, 1.4f, 0})->transform(), {-0.2f, 0, 0})->transform();
    Transform* lower = Bone("LeftLowerArm", upper, {-0.3f, 0, 0})->transform();
    Transform* hand = Bone("LeftHand", lower, {-0.3f, 0, 0})->transform();
    Transform* head = Bone("Head", root, {0, 1.7f, 0})->transform();
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::LeftHand), hand);
    EXPECT_EQ(a->GetBoneTransform("LeftLowerArm"), lower);
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::RightFoot), nullptr);

    auto* reacher = a->gameObject()->AddComponent<Reacher>();
    // About 0.41 away from the upper arm at (-0.2, 1.4, 0) and so within the arm's reach of 0.6;
    // the elbow has to bend to get there.
    reacher->target = {-0.4f, 1.2f, 0.3f};
    Step();
    // One pass for the frame, although the controller has three layers.
    EXPECT_EQ(reacher->passes, 1);
    EXPECT_LT(Vector3::Distance(hand->position(), reacher->target), 1e-3f);
    // The bone lengths hold.
    EXPECT_NEAR(Vector3::Distance(upper->position(), lower->position()), 0.3f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(lower->position(), hand->position()), 0.3f, 1e-4f);
    EXPECT_LT(Vector3::Angle(head->forward(), reacher->target - head->position()), 0.1f);
    // At weight 0 the pose falls back to the rest pose at the next pass.
    reacher->weight = 0.0f;
    Step();
    EXPECT_NEAR(Vector3::Distance(hand->position(), Vector3(-0.8f, 1.4f, 0.0f)), 0.0f, 1e-4f);
}

}  // namespace
