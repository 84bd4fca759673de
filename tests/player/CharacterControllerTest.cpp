/*
 * Checks the player's character in a small physics scene, and the checks on data received from
 * other players without one. The scene tests act on the character as the game would, through touch
 * controls, damage, network calls and a car seat, and then read its public state and the health
 * kept by the third-person controller beside it. Time passes only through Step and StepSeconds, so
 * input needs a step before its effect can be read, while damage, network calls and seating are
 * checked right after the call. The data tests call static functions only and need no character.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/net/NetworkView.h"
#include "platform/packages/character/Damage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "player/GameLoader.h"
#include "player/character/CharacterController.h"
#include "player/character/ThirdPersonInput.h"

using namespace engine;
using ZQ::CharacterController::CharacterController;

namespace {

class CharacterControllerTest : public engine::testing::EngineTest {
protected:
    // The physics state is shared by the whole program, so it is reset after each test, including
    // one that stopped at a failed check.
    ~CharacterControllerTest() override { Physics::ResetForTests(); }
    void SetUp() override {
        LoadScene("Gameplay", [this] {
            GameObject::Create("Ground")->AddComponent<BoxCollider>()->set_size({100, 1, 100});
            // The ground is 1 high, so with its centre at -0.5 its upper face lies at y = 0. The
            // character starts 0.02 above it.
            GameObject::Find("Ground")->transform()->set_position({0, -0.5f, 0});
            GameObject* go = GameObject::Create("Vozudi");
            go->transform()->set_position({0, 0.02f, 0});
            go->AddComponent<Rigidbody>()->set_mass(70.0f);
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->set_height(1.8f);
            // A capsule 1.8 high with its centre at 0.9 has its lower end at the object's origin,
            // so the object's position is where the feet are.
            capsule->set_center({0, 0.9f, 0});
            controller = go->AddComponent<character::ThirdPersonController>();
            character = go->AddComponent<CharacterController>();
            go->AddComponent<Ostrel::CharacterController::ThirdPersonInput>();
            controller->onDead.AddListener([this](GameObject*) { ++deaths; });
        });
        // One frame runs before the test body, so every test starts from a scene that has already
        // been stepped.
        Step();
    }

    // Both pointers are set while the scene is being built and do not own what they point to.
    character::ThirdPersonController* controller = nullptr;
    CharacterController* character = nullptr;
    int deaths = 0;
};

TEST_F(CharacterControllerTest, TheLocalCharacterIsNamedAndRegistered) {
    EXPECT_EQ(CharacterController::LocalPlayerCharacter.get(), character);
    EXPECT_TRUE(character->IsLocalPlayer());
    // The object was created as "Vozudi"; the prefix is added to the local player's object.
    EXPECT_EQ(character->gameObject()->name(), "YOU_Vozudi");
}

// Health crosses zero once: the on-dead event is raised by that hit only; negative damage is
// refused; while the story runs the health stops at the floor of 15.
TEST_F(CharacterControllerTest, DamageRaisesTheDeathOnceAndKeepsTheStoryFloor) {
    struct Case {
        bool story;
        float health;
        int hit;
        float after;
        int deaths;
    };
    // Reaching exactly 0 is a death, while a hit at 0 or below lowers the health further without a
    // second event. The story floor looks at the health before the hit: at 15 a hit of 50 changes
    // nothing, but at 16 a hit of 20 goes through in full, to -4, and kills.
    const Case cases[] = {
        {false, 100, 30, 70, 0}, {false, 20, 20, 0, 1}, {false, 0, 10, -10, 0},  {false, -5, 10, -15, 0},
        {true, 15, 50, 15, 0},   {true, 16, 20, -4, 1}, {false, 50, -10, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // The flag is static and outlasts a case, so every case sets it, and the last one leaves
        // it off.
        ZQ::GameLoader::StartWithCinematics = c.story;
        controller->currentHealth = c.health;
        deaths = 0;
        if (c.hit < 0)
            ExpectLog(LogType::Warning,
                      "[CharacterController]::ApplyDamage(): Negative damage " + std::to_string(c.hit) + " refused.");
        character->ApplyDamage(c.hit);
        EXPECT_EQ(controller->currentHealth, c.after);
        EXPECT_EQ(deaths, c.deaths);
    }
    // A dead character takes no further hits through the damage entry.
    controller->currentHealth = 0;
    // Unlike ApplyDamage, which still lowers the health of a dead character in the table above,
    // this entry must not raise the event either.
    character->TakeDamage(character::Damage{});
    EXPECT_EQ(deaths, 0);
}

// The joystick walks the character; toggled sprint forces full forward input and is cleared
// when the stick starts moving anew.
TEST_F(CharacterControllerTest, JoystickWalksAndToggledSprintRunsFaster) {
    TouchControls::MoveJoystick("Main-Joystick", {0, 1});
    StepSeconds(1.0f);
    const float walked = character->transform()->position().z;
    EXPECT_GT(walked, 1.0f);
    EXPECT_EQ(character->JoystickInput, Vector2(0, 1));

    // The stick is pushed only 0.3 forward, so the full 1 read below must come from the sprint and
    // not from the stick.
    TouchControls::MoveJoystick("Main-Joystick", {0, 0.3f});
    TouchControls::PressButton("Sprint");
    // The step between press and release gives the character a frame in which to see the button
    // down. The sprint must still be on after the release, which shows that it is toggled and not
    // held.
    Step();
    TouchControls::ReleaseButton("Sprint");
    EXPECT_TRUE(character->SprintInput);
    EXPECT_EQ(character->JoystickInput.y, 1.0f);
    const float before = character->transform()->position().z;
    StepSeconds(1.0f);
    // Both distances cover one second, and the second is measured from where the sprint began, so
    // the first walk does not count towards it.
    EXPECT_GT(character->transform()->position().z - before, walked);

    // The stick has to rest at zero for a frame first, because it is the start of a new movement
    // that clears the sprint.
    TouchControls::MoveJoystick("Main-Joystick", {0, 0});
    Step();
    TouchControls::MoveJoystick("Main-Joystick", {0.5f, 0});
    Step();
    EXPECT_FALSE(character->SprintInput);
}

// The character's calls count only from its owner; malformed ones change nothing.
TEST_F(CharacterControllerTest, CallsCountOnlyFromTheOwner) {
    character->gameObject()->AddComponent<NetworkView>()->OwnerActorNr = 2;
    NetworkMessageInfo owner, other;
    owner.Sender.ActorNumber = 2;
    other.Sender.ActorNumber = 5;
    ExpectLog(LogType::Warning,
              "[CharacterController]: ApplyDamage from actor 5, who does not own this character, dropped.");
    ExpectLog(LogType::Warning,
              "[CharacterController]: SetActiveRPC from actor 5, who does not own this character, dropped.");
    // The return value tells whether the call's name is known, not whether it was carried out: a
    // dropped call still returns true. The warnings have to be expected before the calls that log
    // them.
    EXPECT_TRUE(character->OnNetworkCall("ApplyDamage", {std::int32_t{30}}, other));
    EXPECT_TRUE(character->OnNetworkCall("SetActiveRPC", {false, true, Vector3(9, 9, 9)}, other));
    EXPECT_EQ(controller->currentHealth, 100.0f);
    EXPECT_TRUE(character->gameObject()->activeSelf());

    // These come from the owner but are malformed: a string in place of the number, and a missing
    // position. They too are accepted by name and change nothing.
    EXPECT_TRUE(character->OnNetworkCall("ApplyDamage", {std::string("30")}, owner));
    EXPECT_TRUE(character->OnNetworkCall("SetActiveRPC", {false, true}, owner));
    EXPECT_EQ(controller->currentHealth, 100.0f);
    EXPECT_TRUE(character->OnNetworkCall("ApplyDamage", {std::int32_t{30}}, owner));
    EXPECT_EQ(controller->currentHealth, 70.0f);
    // This name is not one the character handles, so false is returned even for its owner.
    EXPECT_FALSE(character->OnNetworkCall("SendPositionRPC", {Vector3(), Quaternion::identity()}, owner));
    // The first argument switches the object off and the vector moves it. The position must be set
    // even though the object ends up inactive.
    EXPECT_TRUE(character->OnNetworkCall("SetActiveRPC", {false, true, Vector3(9, 9, 9)}, owner));
    EXPECT_FALSE(character->gameObject()->activeSelf());
    EXPECT_EQ(character->transform()->position(), Vector3(9, 9, 9));
}

// Seated: hidden from physics and input, parented to the car; unseated: back on its own.
TEST_F(CharacterControllerTest, TheDriverSeatHoldsTheCharacter) {
    GameObject* car = GameObject::Create("Car");
    GameObject* seat = GameObject::Create("Seat");
    seat->transform()->SetParent(car->transform());
    // The car stands at the origin, so the seat is at (3, 0.5, 2) in the world as well.
    seat->transform()->set_position({3, 0.5f, 2});
    character->SetDriverIKState(seat->transform(), nullptr, nullptr, car->transform(), true);
    EXPECT_TRUE(character->IsInCar);
    EXPECT_TRUE(character->IsEmoting());
    // The character takes its position from the seat but is parented to the car itself.
    EXPECT_EQ(character->transform()->parent(), car->transform());
    EXPECT_EQ(character->transform()->position(), Vector3(3, 0.5f, 2));
    EXPECT_TRUE(character->rigid->isKinematic());
    EXPECT_FALSE(character->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(controller->enabled());

    // Leaving the seat needs none of the transforms, so null is passed for all of them.
    character->SetDriverIKState(nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_FALSE(character->IsInCar);
    EXPECT_EQ(character->transform()->parent(), nullptr);
    EXPECT_FALSE(character->rigid->isKinematic());
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(character->enabled());
}

}  // namespace

namespace {

// Another player's instantiation data: a look that is not a string or is too long shows the
// default; a name that is missing, not a string or nothing but markup and control characters
// shows "Player" and a number; a long name is cut to the saved-name length.
class CharacterControllerData : public engine::testing::EngineTest {};

TEST_F(CharacterControllerData, RemoteLookAndNameAreCheckedBeforeUse) {
    const std::string look = R"({"Outfit":1})";
    EXPECT_EQ(CharacterController::RemoteLookJson({look, std::string("Salem")}), look);
    EXPECT_EQ(CharacterController::RemoteLookJson({std::int32_t{4}}), "");
    // One character over the limit is the shortest text that must be refused.
    EXPECT_EQ(CharacterController::RemoteLookJson({std::string(CharacterController::kMaxLookJson + 1, ' ')}), "");
    EXPECT_EQ(CharacterController::RemoteLookJson({}), "");

    EXPECT_EQ(CharacterController::RemotePlayerName({look, std::string("Salem")}), "Salem");
    // A name that is too long is cut to its first 20 characters rather than replaced.
    EXPECT_EQ(CharacterController::RemotePlayerName({look, std::string(40, 'a')}), std::string(20, 'a'));
    for (const NetData& bad :
         {NetData{look}, NetData{look, std::int32_t{7}}, NetData{look, std::string("<b></b>\x01")}}) {
        const std::string name = CharacterController::RemotePlayerName(bad);
        // Finding the word at position 0 means the name starts with it. This is an ASSERT because
        // the next line skips those six characters and converts the rest, and std::stoi throws
        // when no number follows.
        ASSERT_EQ(name.rfind("Player", 0), 0u) << name;
        const int number = std::stoi(name.substr(6));
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 567);
    }
}

}  // namespace
