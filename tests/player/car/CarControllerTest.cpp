#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "PlayerCarFixture.h"
#include "carcustom/CarCustomization.h"
#include "core/contracts/GameLoaderState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/net/NetworkStream.h"
#include "platform/packages/vehicle/VDM_CarController.h"
#include "player/car/CarDamageReceiver.h"

using namespace engine;
using carstest::PlayerCarTest;

namespace {

using CarControllerTest = PlayerCarTest;

// Offline every drivable car is the local player's: each one that starts takes the "YOU_" name
// and its saved (here the default) look, and becomes the local player's car; weapon hits on its
// body reach its damage.
TEST_F(CarControllerTest, OfflineEveryCarBecomesTheLocalPlayersCarWhenItStarts) {
    CarController* first = Spawn("Cars/Car-01", {-10, 0.2f, 0});
    Frames(1);
    EXPECT_EQ(CarController::LocalPlayerCar.get(), first);
    CarController* second = Spawn("Cars/Car-03", {10, 0.2f, 0});
    Frames(2);
    for (CarController* car : {first, second}) {
        EXPECT_TRUE(car->IsLocalPlayer);
        const auto* look = car->GetComponent<ZQ::CarCustomization::CarCustomization>();
        ASSERT_TRUE(look->CurrentData());
        EXPECT_EQ(look->CurrentData()->CarId, look->CarId);
        GameObject* body = car->transform()->Find("Body")->gameObject();
        EXPECT_NE(body->GetComponent<CarDamageReceiver>(), nullptr);
    }
    EXPECT_EQ(first->gameObject()->name(), "YOU_Car-01(Clone)");
    EXPECT_EQ(second->gameObject()->name(), "YOU_Car-03(Clone)");
    EXPECT_EQ(CarController::LocalPlayerCar.get(), second);
}

// In story mode the car shows its default look and weapon hits on its body do not reach it.
TEST_F(CarControllerTest, InStoryModeTheCarHasNoBodyReceiver) {
    ZQ::GameLoaderState::StartWithCinematics = true;
    CarController* car = Spawn();
    Frames(2);
    ZQ::GameLoaderState::StartWithCinematics = false;
    EXPECT_EQ(car->gameObject()->GetComponentInChildren<CarDamageReceiver>(true), nullptr);
    EXPECT_TRUE(car->GetComponent<ZQ::CarCustomization::CarCustomization>()->CurrentData());
}

// A copy of another player's car (made so here before it starts) is named after its owner and
// shows the look it was created with; one created with a look that cannot be read, one too long,
// or with none, shows the default look.
TEST_F(CarControllerTest, ACopyOfAnotherPlayersCarShowsTheLookItCameWith) {
    struct Case {
        const char* name;
        NetData data;
        const char* carName;  // of the look shown
    };
    const Case cases[] = {
        {"a look", {std::string(R"({"CarId":"car_01","CarName":"Falcon"})")}, "Falcon"},
        {"a bad look", {std::string("{\"CarId\":")}, nullptr},
        {"a number", {std::int32_t{7}}, nullptr},
        {"too long",
         {std::string(R"({"CarId":"car_01","CarName":")") + std::string(CarController::kMaxLookJson, 'x') + "\"}"},
         nullptr},
        {"nothing", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarController* car = Spawn();
        car->IsLocalPlayer = false;
        auto* view = car->GetComponent<NetworkView>();
        view->OwnerActorNr = 2;
        view->InstantiationData = c.data;
        if (!c.carName && !c.data.empty() && std::holds_alternative<std::string>(c.data[0]))
            ExpectLogStartingWith(LogType::Warning, std::get<std::string>(c.data[0]).size() > CarController::kMaxLookJson
                                                        ? "CarController: a received look of "
                                                        : "CarCustomization: a received look could not be read (");
        Frames(2);
        EXPECT_EQ(car->gameObject()->name(), "Remote_2_Car-01(Clone)");
        const auto& look = car->GetComponent<ZQ::CarCustomization::CarCustomization>()->CurrentData();
        ASSERT_TRUE(look);
        EXPECT_EQ(look->CarName,
                  c.carName ? c.carName : ZQ::CarCustomization::CarCustomData::GetDefaultData("car_01")->CarName);
        Object::Destroy(car->gameObject());
    }
}

// The controls' inputs, on a car whose physics is held still so that its direction is the one
// set. Two gas controls together give 2 (the vehicle package takes it as full throttle).
TEST_F(CarControllerTest, ControlsBecomeTheCarScriptsInputs) {
    struct Case {
        const char* name;
        float vertical;
        const char* button;
        int direction;
        float gas, brake, boost;
    };
    const Case cases[] = {
        {"keyboard forward", 1, nullptr, 1, 1, 0, 1},         {"keyboard and Gas", 1, "Gas", 1, 2, 0, 1},
        {"keyboard back", -1, nullptr, 1, -1, 1, 1},          {"Brake", 0, "Brake", 1, 0, 1, 1},
        {"Nitrous without gas", 0, "Nitrous", 1, 1, 0, 2.5f}, {"Nitrous while reversing", 0, "Nitrous", -1, 0, 0, 1},
    };
    CarController* car = Spawn();
    Frames(1);
    VDM_CarController* script = car->CarScript;
    script->set_enabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::SetAxis("Vertical", c.vertical);
        if (c.button) TouchControls::PressButton(c.button);
        script->direction = c.direction;
        Frames(1);
        EXPECT_FLOAT_EQ(script->gasInput, c.gas);
        EXPECT_FLOAT_EQ(script->brakeInput, c.brake);
        EXPECT_FLOAT_EQ(script->boostInput, c.boost);
        if (c.button) TouchControls::ReleaseButton(c.button);
        Input::ClearAxis("Vertical");
    }
    // Without control (no driver) the car is held: no gas, handbrake on, first gear, forward.
    script->canControl = false;
    script->direction = -1;
    script->currentGear = 2;
    TouchControls::PressButton("Gas");
    Frames(1);
    EXPECT_EQ(script->gasInput, 0.0f);
    EXPECT_EQ(script->handbrakeInput, 1.0f);
    EXPECT_EQ(script->currentGear, 0);
    EXPECT_EQ(script->direction, 1);
}

// Scripted touch gas and steering drive the car forward and round to the right.
TEST_F(CarControllerTest, ScriptedGasAndSteeringDriveIt) {
    CarController* car = Spawn();
    Frames(50);
    const Vector3 from = car->transform()->position();
    TouchControls::PressButton("Gas");
    Frames(150);
    const Vector3 straight = car->transform()->position();
    EXPECT_GT(straight.z - from.z, 10.0f);
    EXPECT_LT(std::abs(straight.x - from.x), 0.5f);
    EXPECT_GT(car->CarScript->speed, 20.0f);
    TouchControls::PressButton("Steer-Right");
    Frames(100);
    EXPECT_GT(car->transform()->position().x - straight.x, 2.0f);
    EXPECT_GT(car->transform()->eulerAngles().y, 20.0f);
    EXPECT_LT(car->transform()->eulerAngles().y, 180.0f);
}

// The owner's stream reaches a copy; a block from anyone else or cut short changes nothing,
// and numbers that are not finite keep the last good values.
TEST_F(CarControllerTest, StreamIsTakenOnlyFromTheOwnerAndOnlyFiniteNumbers) {
    CarController* owner = Spawn("Cars/Car-01", {-10, 0.2f, 0});
    CarController* copy = Spawn("Cars/Car-01", {10, 0.2f, 0});
    Frames(2);
    copy->IsLocalPlayer = false;
    copy->GetComponent<NetworkView>()->OwnerActorNr = 2;
    owner->CarScript->gasInput = 0.75f;
    owner->CarScript->currentGear = 3;
    NetworkStream written;
    owner->OnNetworkSerializeView(written, {});
    const NetData block = written.values();
    ASSERT_EQ(block.size(), CarController::StreamLength);
    auto read = [&](const NetData& values, int sender) {
        NetworkStream stream(values);
        NetworkMessageInfo info;
        info.Sender.ActorNumber = sender;
        copy->OnNetworkSerializeView(stream, info);
    };

    ExpectLog(LogType::Warning,
              "CarController: a stream for YOU_Car-01(Clone) from actor 3, who does not own it, was dropped.");
    read(block, 3);
    EXPECT_EQ(copy->gasInput, 0.0f);

    read(block, 2);
    EXPECT_EQ(copy->gasInput, 0.75f);
    EXPECT_EQ(copy->gear, 3);
    EXPECT_NEAR(copy->correctPlayerPos.x, -10.0f, 0.1f);

    NetData bad = block;
    bad[1] = std::numeric_limits<float>::quiet_NaN();                                  // gas
    bad[11] = Vector3(std::numeric_limits<float>::infinity(), 0, 0);                   // position
    bad[8] = std::int32_t{4};                                                          // gear
    read(bad, 2);
    EXPECT_EQ(copy->gasInput, 0.75f);
    EXPECT_EQ(copy->gear, 4);
    EXPECT_NEAR(copy->correctPlayerPos.x, -10.0f, 0.1f);

    NetData cut(block.begin(), block.begin() + 10);
    cut[1] = 0.25f;
    ExpectLog(LogType::Warning, "CarController: a malformed stream for YOU_Car-01(Clone) was dropped.");
    read(cut, 2);
    EXPECT_EQ(copy->gasInput, 0.75f);
}

// A copy follows its owner's streamed pose (jumping when 15 m or more away) and holds still when
// the streamed velocity is zero sideways and forward, but always runs on the owner's inputs.
TEST_F(CarControllerTest, ACopyFollowsItsOwnersPoseAndInputs) {
    CarController* copy = Spawn();
    Frames(50);
    copy->IsLocalPlayer = false;
    const Vector3 at = copy->transform()->position();
    copy->correctPlayerPos = at + Vector3{0, 0, 30};
    copy->currentVelocity = Vector3{0, 1, 0};
    copy->gasInput = 0.5f;
    copy->gear = 1;
    Frames(1);
    EXPECT_LT(Vector3::Distance(copy->transform()->position(), at), 0.5f);
    EXPECT_EQ(copy->CarScript->gasInput, 0.5f);
    EXPECT_EQ(copy->CarScript->currentGear, 1);

    copy->currentVelocity = Vector3{0, 0, 1};
    copy->updateTime = Time::time;
    Frames(1);
    EXPECT_LT(Vector3::Distance(copy->transform()->position(), copy->correctPlayerPos), 0.2f);

    copy->correctPlayerPos = copy->transform()->position() + Vector3{0, 0, 5};
    copy->updateTime = Time::time;
    const float before = copy->transform()->position().z;
    Frames(1);
    const float moved = copy->transform()->position().z - before;
    EXPECT_GT(moved, 0.2f);
    EXPECT_LT(moved, 2.0f);
}

}  // namespace
