/*
 * Plays the takeover of a traffic car from start to finish through the touch buttons. Steal holds
 * "Get-In" until a drivable copy stands in for the traffic car, and LeaveCopy holds "Exit-Car" to
 * give the copy up. The tests then compare paint, health and active state on both sides of each
 * swap, along with the player's abandonedCar link. Copy and CopyDamage go through the static
 * LocalPlayerCar, so they are usable only after a theft has succeeded.
 */
#include <gtest/gtest.h>

#include "carcustom/CarCustomization.h"
#include "city/traffic/TrafficCar.h"
#include "core/data/CarDefaultCustomData.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Resources.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/testing/EngineTest.h"
#include "player/car/CarDamageHandler.h"
#include "player/car/CarDamageListener.h"
#include "player/car/PlayerCars.h"
#include "player/character/CharacterController.h"
#include "player/character/ThirdPersonInput.h"
#include "player/enterexit/EnterExitCar.h"
#include "player/enterexit/EnterExitPlayer.h"
#include "player/hud/MainUI.h"

using namespace engine;
using ZQ::CharacterController::CharacterController;

namespace {

// A floor, the HUD's car buttons, a red traffic car with 120 of its 300 health points whose
// drivable twin is "Cars/Car-01", and the local character 2.4 m from its left side, facing it.
class CarTheftTest : public engine::testing::EngineTest {
protected:
    ~CarTheftTest() override { Physics::ResetForTests(); }
    void SetUp() override {
        // The templates have to be registered before the scene is built, because the traffic car
        // loads its twin "Cars/Car-01" there.
        ZQ::RegisterPlayerCars();
        PlayerDataManager::LoadData();
        paint.set_color(Color(0.8f, 0.1f, 0.2f, 1.0f));
        LoadScene("Gameplay", [this] {
            GameObject::Create("Floor")->AddComponent<BoxCollider>()->set_size({100, 1, 100});
            GameObject::Find("Floor")->transform()->set_position({0, -0.5f, 0});
            auto* hud = GameObject::Create("HUD")->AddComponent<MainUI>();
            hud->EnterCarBttn = GameObject::Create("EnterCarBttn");
            hud->ExitCarBttn = GameObject::Create("ExitCarBttn");
            GameObject* go = GameObject::Create("Taxi");
            go->transform()->set_position({0, 0.05f, 0});
            go->AddComponent<Rigidbody>()->set_mass(1500);
            GameObject* body = GameObject::Create("Body");
            body->transform()->SetParent(go->transform(), false);
            body->transform()->set_localPosition({0, 0.8f, 0});
            // With the root at y 0.05 and the box centre 0.8 above it, the body spans y 0.25 to
            // 1.45. That takes in 0.82, the character's own 0.02 plus the RayHeight of 0.8. The
            // half width of 0.9 puts the near side at x = -0.9.
            body->AddComponent<BoxCollider>()->set_size({1.8f, 1.2f, 4.2f});
            GameObject* damage = GameObject::Create("Damage");
            damage->transform()->SetParent(go->transform(), false);
            auto* handler = damage->AddComponent<CarDamageHandler>();
            handler->carBehavior = CarBehavior::Traffic;
            traffic = go->AddComponent<TrafficCar>();
            traffic->VDM_Car = Resources::Load<GameObject>("Cars/Car-01");
            traffic->MainBodyMat = &paint;
            GameObject* me = GameObject::Create("Vozudi");
            // A yaw of 90 degrees turns the forward axis from +z to +x, towards the car at the
            // origin.
            me->transform()->SetPositionAndRotation({-2.4f, 0.02f, 0}, Quaternion::Euler(0, 90, 0));
            me->AddComponent<Rigidbody>()->set_mass(70.0f);
            auto* capsule = me->AddComponent<CapsuleCollider>();
            capsule->set_height(1.8f);
            capsule->set_center({0, 0.9f, 0});
            me->AddComponent<Animator>();
            me->AddComponent<character::ThirdPersonController>();
            character = me->AddComponent<CharacterController>();
            me->AddComponent<Ostrel::CharacterController::ThirdPersonInput>();
            player = me->AddComponent<EnterExitPlayer>();
            player->RayHeight = 0.8f;
        });
        Step();
        trafficDamage = traffic->GetComponentInChildren<CarDamageHandler>();
        // The health is set after the first step, so nothing that runs at start-up can overwrite
        // the 120.
        trafficDamage->CurrentHealthPoints = 120;
    }
    // The button is held for two frames so that an update sees it down, then two seconds pass for
    // the fade and the seating. Nothing is asserted here, which lets a test also use it for an
    // entry that must be refused.
    void Steal() {
        TouchControls::PressButton("Get-In");
        Step(2);
        TouchControls::ReleaseButton("Get-In");
        StepSeconds(2.0f);
    }
    static CarController* Copy() { return CarController::LocalPlayerCar.get(); }
    static CarDamageHandler* CopyDamage() { return Copy()->GetComponent<CarDamageListener>()->DamageHandler.get(); }
    void LeaveCopy() {
        TouchControls::PressButton("Exit-Car");
        Step(2);
        TouchControls::ReleaseButton("Exit-Car");
        Step();
    }

    // SetUp hands the address of this material to the traffic car, so it has to be a member that
    // outlives SetUp.
    Material paint{Shader::Find("Standard")};
    TrafficCar* traffic = nullptr;
    CarDamageHandler* trafficDamage = nullptr;
    CharacterController* character = nullptr;
    EnterExitPlayer* player = nullptr;
    AnalyticsRecorder events;
};

TEST_F(CarTheftTest, AStolenCarIsDrivenAsItsTwinInItsColourAndDamageAndPutBackWhereItIsLeft) {
    EXPECT_TRUE(MainUI::Instance()->EnterCarBttn->activeSelf());
    Steal();
    ASSERT_TRUE(Copy());
    EXPECT_FALSE(traffic->gameObject()->activeSelf());
    EXPECT_EQ(player->abandonedCar.get(), traffic);
    EXPECT_TRUE(Copy()->IsTrafficCar);
    EXPECT_TRUE(character->IsInCar);
    // Each channel is scaled to 255 and written as two hex digits: 0.8 gives 204 (CC), 0.1 gives
    // 25.5, which is cut to 25 (19), 0.2 gives 51 (33) and alpha 1 gives FF.
    EXPECT_EQ(Copy()->GetComponent<ZQ::CarCustomization::CarCustomization>()->CurrentData()->BodyPaint[0].PaintColor,
              "CC1933FF");
    EXPECT_EQ(CopyDamage()->CurrentHealthPoints, 120);
    bool logged = false;
    for (const auto& e : events.Events()) logged = logged || (e.name == "get_in_traffic_car");
    EXPECT_TRUE(logged);

    // Drive it off 30 m and leave it there with some more damage.
    Ref<GameObject> copy = Copy()->gameObject();
    // The Ref above turns false once the object is destroyed, so it can still be asked about the
    // copy after the exit, when a raw pointer would dangle.
    copy->transform()->set_position({30, 0.05f, 10});
    // A value other than the 120 carried in shows that the health is also carried back on the
    // exit.
    CopyDamage()->CurrentHealthPoints = 90;
    Step();
    LeaveCopy();
    Step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(traffic->gameObject()->activeSelf());
    // The tolerance leaves room for physics to settle the car in the frames after it is put back.
    EXPECT_LT(Vector3::Distance(traffic->transform()->position(), {30, 0.05f, 10}), 0.1f);
    EXPECT_EQ(trafficDamage->CurrentHealthPoints, 90);
    EXPECT_TRUE(traffic->isStop);
    EXPECT_TRUE(traffic->BackToAction);
    EXPECT_FALSE(player->abandonedCar);
}

TEST_F(CarTheftTest, ABurningCopyStaysInTheWorldAndTheLinkIsCleared) {
    Steal();
    ASSERT_TRUE(Copy());
    Ref<GameObject> copy = Copy()->gameObject();
    // Only the flag is changed and the health points are left alone, so it is the fire that keeps
    // the copy from being swapped back.
    CopyDamage()->IsOnFire = true;
    LeaveCopy();
    Step();
    EXPECT_TRUE(copy);
    EXPECT_FALSE(traffic->gameObject()->activeSelf());
    EXPECT_FALSE(player->abandonedCar);
}

TEST_F(CarTheftTest, ALookWithoutABodyColourGetsOneForTheTrafficCarsPaint) {
    CarDefaultCustomData looks;
    CarDefaultCustomData::DefaultCustomData entry;
    entry.CarUnifiedId = "car_01";
    // Clearing the list makes sure this look has no body paint of its own, so the single entry
    // found later must have been added during the theft.
    entry.Data.BodyPaint.clear();
    looks.DefaultData.push_back(entry);
    CarDefaultCustomData::set_Instance(&looks);
    Steal();
    ASSERT_TRUE(Copy());
    const auto& paintData = Copy()->GetComponent<ZQ::CarCustomization::CarCustomization>()->CurrentData()->BodyPaint;
    ASSERT_EQ(paintData.size(), 1u);
    EXPECT_EQ(paintData[0].PaintColor, "CC1933FF");
    // The static instance points at the local table, so it is cleared before that table goes out
    // of scope.
    CarDefaultCustomData::set_Instance(nullptr);
}

TEST_F(CarTheftTest, ACarThatMayNotBeEnteredOffersNoButtonAndIsNotStolen) {
    traffic->canEnterCar = false;
    Step(2);
    EXPECT_FALSE(MainUI::Instance()->EnterCarBttn->activeSelf());
    // The press is sent even though the button is hidden, so the test also covers a refusal by the
    // entry code itself.
    Steal();
    EXPECT_TRUE(traffic->gameObject()->activeSelf());
    EXPECT_FALSE(player->abandonedCar);
}

}  // namespace
