#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Resources.h"
#include "platform/input/TouchControls.h"
#include "platform/net/NetworkStream.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/testing/EngineTest.h"
#include "player/car/PlayerCars.h"
#include "player/character/CharacterController.h"
#include "player/character/ThirdPersonInput.h"
#include "player/enterexit/EnterExitCar.h"
#include "player/enterexit/EnterExitPlayer.h"
#include "player/hud/MainUI.h"

using namespace engine;
using ZQ::CharacterController::CharacterController;

namespace {

// A floor, the HUD's two car buttons, a parked car and the local character 1.5 m from its
// driver's side, facing it.
class EnterExitTest : public engine::testing::EngineTest {
protected:
    ~EnterExitTest() override { Physics::ResetForTests(); }
    void SetUp() override {
        ZQ::RegisterPlayerCars();
        LoadScene("Gameplay", [this] {
            GameObject::Create("Floor")->AddComponent<BoxCollider>()->set_size({100, 1, 100});
            GameObject::Find("Floor")->transform()->set_position({0, -0.5f, 0});
            auto* hud = GameObject::Create("HUD")->AddComponent<MainUI>();
            hud->EnterCarBttn = GameObject::Create("EnterCarBttn");
            hud->ExitCarBttn = GameObject::Create("ExitCarBttn");
            hud->EnterCarBttn->SetActive(false);
            hud->ExitCarBttn->SetActive(false);
            car = Object::Instantiate(Resources::Load<GameObject>("Cars/Car-01"), Vector3(0, 0.05f, 0),
                                      Quaternion::identity())
                      ->GetComponent<EnterExitCar>();
            GameObject* go = GameObject::Create("Vozudi");
            go->transform()->SetPositionAndRotation({-2.4f, 0.02f, 0}, Quaternion::Euler(0, 90, 0));
            go->AddComponent<Rigidbody>()->set_mass(70.0f);
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->set_height(1.8f);
            capsule->set_center({0, 0.9f, 0});
            go->AddComponent<Animator>();
            go->AddComponent<character::ThirdPersonController>();
            character = go->AddComponent<CharacterController>();
            go->AddComponent<Ostrel::CharacterController::ThirdPersonInput>();
            go->AddComponent<EnterExitPlayer>()->RayHeight = 0.8f;
        });
        Step();
    }
    bool Logged(const std::string& name) const {
        for (const auto& e : events.Events())
            if (e.name == name) return true;
        return false;
    }
    void GetIn() {
        TouchControls::PressButton("Get-In");
        Step(2);
        TouchControls::ReleaseButton("Get-In");
        StepSeconds(2.0f);
    }
    void ExitByButton() {
        TouchControls::PressButton("Exit-Car");
        Step(2);
        TouchControls::ReleaseButton("Exit-Car");
        Step();
    }
    static bool Shown(const char* name) {
        MainUI* hud = MainUI::Instance();
        return (std::string(name) == "EnterCarBttn" ? hud->EnterCarBttn : hud->ExitCarBttn)->activeSelf();
    }

    EnterExitCar* car = nullptr;
    CharacterController* character = nullptr;
    AnalyticsRecorder events;
};

// Near the car the enter button shows; "Get-In" seats the character as the driver, the car takes
// control and the exit button shows; "Exit-Car" puts the character back at the get-out point.
TEST_F(EnterExitTest, TheEnterButtonSeatsTheDriverAndTheExitButtonPutsItBack) {
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown("EnterCarBttn"));
    GetIn();
    EXPECT_TRUE(character->IsInCar);
    EXPECT_EQ(character->transform()->parent(), car->transform());
    EXPECT_TRUE(car->IsDriverIn);
    EXPECT_EQ(car->OccupiedSeats, 1);
    EXPECT_FALSE(car->IsEnteringCar());
    EXPECT_EQ(EnterExitCar::LocalPlayerCar.get(), car);
    EXPECT_TRUE(car->CarController->CarScript->canControl);
    EXPECT_TRUE(car->CarController->CarScript->engineRunning);
    EXPECT_FALSE(Shown("EnterCarBttn"));
    EXPECT_TRUE(Shown("ExitCarBttn"));
    EXPECT_TRUE(MainUI::Instance()->IsInCar());
    EXPECT_TRUE(Logged("get_in_car"));
    EXPECT_TRUE(log.Contains("GetInRPC:: PlayerActorNum = 0, localActor = 0"));

    ExitByButton();
    EXPECT_FALSE(character->IsInCar);
    EXPECT_TRUE(character->gameObject()->activeSelf());
    EXPECT_EQ(character->transform()->parent(), nullptr);
    EXPECT_LT(Vector3::Distance(character->transform()->position(), car->DriverSeat.GetOutPosition->position()), 0.1f);
    EXPECT_FALSE(car->IsDriverIn);
    EXPECT_EQ(car->OccupiedSeats, 0);
    EXPECT_FALSE(car->CarController->CarScript->canControl);
    EXPECT_FALSE(Shown("ExitCarBttn"));
    EXPECT_TRUE(Logged("btn_exit_Car"));
}

// Calls from senders not entitled to them change nothing; leaving twice, or with nobody inside,
// neither moves a character nor drives the seat count below zero; a seat stream from anyone but
// the owner, or with a negative count, is dropped.
TEST_F(EnterExitTest, RefusalsAndAnIdempotentExit) {
    ExpectLog(LogType::Warning, "[EnterExitCar]::GetInRPC(): actor 3 cannot seat actor 2, dropped.");
    NetworkMessageInfo from3;
    from3.Sender.ActorNumber = 3;
    EXPECT_TRUE(car->OnNetworkCall("GetInRPC", {std::int32_t{2}}, from3));
    EXPECT_TRUE(car->OnNetworkCall("GetInRPC", {std::string("0")}, from3));  // malformed: dropped
    EXPECT_TRUE(car->OnNetworkCall("GetOutRPC", {std::int32_t{0}}, from3));
    EXPECT_FALSE(car->OnNetworkCall("SendPositionRPC", {}, from3));
    EXPECT_EQ(car->OccupiedSeats, 0);

    GetIn();
    ExpectLog(LogType::Warning, "[EnterExitCar]::GetOutRPC(): actor 7 does not own this car, dropped.");
    NetworkMessageInfo from7;
    from7.Sender.ActorNumber = 7;
    car->OnNetworkCall("GetOutRPC", {std::int32_t{0}, Vector3(50, 0, 50)}, from7);
    EXPECT_TRUE(character->IsInCar);

    car->GetOut();
    const Vector3 out = character->transform()->position();
    car->GetOut();
    car->GetOutRPC(0, {50, 0, 50}, 0);
    EXPECT_EQ(car->OccupiedSeats, 0);
    EXPECT_EQ(character->transform()->position(), out);

    auto read = [&](const NetData& values, int sender) {
        NetworkStream stream(values);
        NetworkMessageInfo info;
        info.Sender.ActorNumber = sender;
        car->OnNetworkSerializeView(stream, info);
    };
    ExpectLog(LogType::Warning, "[EnterExitCar]: a seat stream for YOU_Car-01(Clone) from actor 4 was dropped.");
    read({true, true, std::int32_t{1}}, 4);
    ExpectLog(LogType::Warning, "[EnterExitCar]: a seat stream for YOU_Car-01(Clone) from actor 0 was dropped.");
    read({true, true, std::int32_t{-1}}, 0);
    read({true, true}, 0);
    EXPECT_FALSE(car->IsDriverIn);
    EXPECT_EQ(car->OccupiedSeats, 0);
    read({true, false, std::int32_t{1}}, 0);
    EXPECT_TRUE(car->IsDriverIn);
    EXPECT_FALSE(car->IsOpened);
    EXPECT_EQ(car->OccupiedSeats, 1);
}

// An entry whose character goes during the fade, or whose car is switched off while it waits,
// frees the car for the next entry.
TEST_F(EnterExitTest, AnEntryWhoseCharacterWentDoesNotLockTheCar) {
    car->GetInAsync(character, false);
    EXPECT_TRUE(car->IsEnteringCar());
    StepSeconds(0.6f);  // past the fade's action, in the wait after the step
    ASSERT_TRUE(car->IsEnteringCar());
    car->gameObject()->SetActive(false);
    car->gameObject()->SetActive(true);
    EXPECT_FALSE(car->IsEnteringCar());
    car->GetOut();
    StepSeconds(1.0f);

    car->GetInAsync(character, false);
    EXPECT_TRUE(car->IsEnteringCar());
    Object::Destroy(character->gameObject());
    StepSeconds(1.0f);
    EXPECT_FALSE(car->IsEnteringCar());
    EXPECT_EQ(car->OccupiedSeats, 0);
}

// Offline the exit looks along the get-out side: a wall named "...Collider..." sends the
// character out on the other side, any other wall leaves it at the get-out point.
TEST_F(EnterExitTest, AWalledOffDriverSideSendsTheCharacterOutTheOtherSide) {
    struct Case {
        const char* wall;
        float side;  // sign of the exit's x
    };
    for (const Case& c : {Case{"Wall-Collider", 1.0f}, Case{"Wall", -1.0f}}) {
        SCOPED_TRACE(c.wall);
        GameObject* wall = GameObject::Create(c.wall);
        wall->transform()->set_position({-2.2f, 0.05f, 0});
        wall->AddComponent<BoxCollider>()->set_size({0.2f, 3.0f, 6.0f});
        character->transform()->SetPositionAndRotation({-1.7f, 0.02f, 0}, Quaternion::Euler(0, 90, 0));
        Step();
        GetIn();
        ASSERT_TRUE(character->IsInCar);
        ExitByButton();
        EXPECT_NEAR(character->transform()->position().x, c.side * 1.675f, 0.1f);
        Object::Destroy(wall);
        StepSeconds(1.2f);
    }
}

}  // namespace
