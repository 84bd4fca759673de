#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "CarFixture.h"
#include "platform/audio/AudioClipCatalog.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

class CarControllerTest : public engine::testing::CarTest {
protected:
    void SetUp() override { Floor(); }
};

// The default tuning is a mid-size saloon: 1,350 kg, 200 N m, rear-wheel drive, five gears,
// 200 km/h. Such cars reach 100 km/h in 7 to 11 s (this one: 7.6 s) and stop from it in 30 to
// 45 m (this one: 39 m).
TEST_F(CarControllerTest, PullsAwayThroughTheGearsToItsTopSpeedAndNoFurther) {
    VDM_CarController* car = SettledCar();
    car->gasInput = 1;
    float t = 0, to100 = -1, fastest = 0;
    std::vector<int> gears{car->currentGear};
    // Every gear change comes at the end of a shift flagged for the whole shift delay.
    bool shiftFlagged = true;
    int changingFrames = 0;
    while (t < 40.0f) {
        Frames(1);
        t += kStep;
        if (car->currentGear != gears.back()) {
            shiftFlagged = shiftFlagged && !car->changingGear &&
                           changingFrames >= static_cast<int>(car->gearShiftingDelay / kStep) - 1;
            gears.push_back(car->currentGear);
        }
        changingFrames = car->changingGear ? changingFrames + 1 : 0;
        if (to100 < 0 && ForwardSpeed(car) >= 100) to100 = t;
        fastest = Mathf::Max(fastest, car->speed);
    }
    EXPECT_GE(to100, 7.0f);
    EXPECT_LE(to100, 11.0f);
    EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(shiftFlagged);
    EXPECT_LE(fastest, car->maxspeed);
    EXPECT_GT(fastest, car->maxspeed - 10.0f);
    EXPECT_EQ(car->direction, 1);
}

TEST_F(CarControllerTest, BrakingFrom100StopsItInASaloonsDistanceAndShiftsDown) {
    VDM_CarController* car = SettledCar();
    DriveUpTo(car, 100);
    car->gasInput = 0;
    car->brakeInput = 1;
    const Vector3 from = car->transform()->position();
    std::vector<int> gears{car->currentGear};
    for (int i = 0; i < 500 && car->speed > 0.1f; ++i) {
        Frames(1);
        if (car->currentGear != gears.back()) gears.push_back(car->currentGear);
    }
    const float distance = Vector3::Distance(from, car->transform()->position());
    EXPECT_GT(distance, 30.0f);
    EXPECT_LT(distance, 45.0f);
    EXPECT_EQ(gears.back(), 0);
    EXPECT_GT(gears.size(), 1u);
    Frames(100);  // the brake held from the stop keeps it there, in forward
    EXPECT_LT(car->speed, 0.5f);
    EXPECT_EQ(car->direction, 1);
}

// The player's controls write gas 2 when two gas controls are held: full throttle, no more.
// Values that are not numbers (a bad stream) count as no input.
TEST_F(CarControllerTest, GasAboveOneIsFullThrottleAndNonNumbersAreNoInput) {
    VDM_CarController* one = MakeCar("One", {-20, 0.5f, 0});
    VDM_CarController* two = MakeCar("Two", {20, 0.5f, 0});
    VDM_CarController* bad = MakeCar("Bad", {0, 0.5f, 40});
    Frames(50);
    one->gasInput = 1;
    two->gasInput = 2;
    bad->gasInput = std::nanf("");
    bad->steerInput = std::numeric_limits<float>::infinity();
    Frames(250);
    EXPECT_GT(one->speed, 60.0f);
    EXPECT_NEAR(two->speed, one->speed, 0.05f);
    EXPECT_NEAR(two->transform()->position().z, one->transform()->position().z, 0.05f);
    EXPECT_LT(bad->speed, 1.0f);
    EXPECT_TRUE(std::isfinite(bad->transform()->position().z));
    EXPECT_EQ(bad->FrontLeftWheelCollider->steerAngle, 0.0f);
}

TEST_F(CarControllerTest, SteeringNarrowsWithSpeed) {
    VDM_CarController* car = SettledCar();
    car->steerInput = 1;
    Frames(1);
    EXPECT_NEAR(car->FrontLeftWheelCollider->steerAngle, car->steerAngle, 0.01f);
    car->steerInput = 0;
    DriveUpTo(car, 125);
    car->steerInput = -1;
    Frames(1);
    EXPECT_FLOAT_EQ(car->FrontRightWheelCollider->steerAngle, -car->highSpeedSteerAngle);
}

// At 60 km/h with the wheel turned, the handbrake locks the rear wheels and the tail steps
// out: the car turns much further than on the steering alone and slides sideways.
TEST_F(CarControllerTest, HandbrakeAtSpeedMakesItSlideAndTurn) {
    VDM_CarController* plain = MakeCar("Plain", {-50, 0.5f, 0});
    VDM_CarController* drift = MakeCar("Drift", {50, 0.5f, 0});
    Frames(50);
    for (VDM_CarController* car : {plain, drift}) car->gasInput = 1;
    while (ForwardSpeed(drift) < 60) Frames(1);
    float slide = 0;
    for (VDM_CarController* car : {plain, drift}) {
        car->gasInput = 0;
        car->steerInput = 0.5f;
    }
    drift->handbrakeInput = 1;
    for (int i = 0; i < 75; ++i) {
        Frames(1);
        const Vector3 v = drift->rigid->velocity();
        if (v.magnitude() > 3) slide = Mathf::Max(slide, Vector3::Angle(drift->transform()->forward(), v));
    }
    auto turned = [](const VDM_CarController* car) {
        return Vector3::Angle(Vector3::forward(), Vector3::ProjectOnPlane(car->transform()->forward(), Vector3::up()));
    };
    EXPECT_GT(turned(drift), turned(plain) + 20.0f);
    EXPECT_GT(slide, 15.0f);
    EXPECT_LT(drift->RearLeftWheelCollider->rpm(), 1.0f);  // locked
    EXPECT_GT(drift->transform()->up().y, 0.9f);           // still on its wheels
}

// Braking at standstill selects reverse; the brake then drives the car backwards (as AI
// drivers reverse through it) and the reversing sound plays; gas brakes it and, pressed anew
// at standstill, selects forward again.
TEST_F(CarControllerTest, BrakeAtStandstillReversesAndGasGoesForwardAgain) {
    VDM_CarController* car = SettledCar();
    car->reversingClip = AudioClipCatalog::Add("SFX/Reverse", 1.0f);
    car->brakeInput = 1;
    Frames(1);
    EXPECT_EQ(car->direction, -1);
    Frames(150);
    EXPECT_LT(ForwardSpeed(car), -10.0f);
    EXPECT_LT(car->transform()->position().z, -3.0f);
    EXPECT_TRUE(car->reversingSound->isPlaying());

    car->brakeInput = 0;
    car->gasInput = 1;
    Frames(100);
    EXPECT_EQ(car->direction, -1);  // held from motion: the gas stopped it and holds it
    EXPECT_GT(ForwardSpeed(car), -0.5f);
    EXPECT_FALSE(car->reversingSound->isPlaying());
    car->gasInput = 0;
    Frames(1);
    car->gasInput = 1;
    Frames(100);
    EXPECT_EQ(car->direction, 1);
    EXPECT_GT(ForwardSpeed(car), 10.0f);
}

// A car cruising in third: with nitro the same throttle pulls harder, the store drains while
// it is used and fills again, slowly, once it is not.
TEST_F(CarControllerTest, NitroPullsHarderDrainsAndRefills) {
    VDM_CarController* plain = MakeCar("Plain", {-20, 0.5f, 0});
    VDM_CarController* boosted = MakeCar("Boosted", {20, 0.5f, 0});
    Frames(50);
    for (VDM_CarController* car : {plain, boosted}) car->gasInput = 1;
    while (ForwardSpeed(boosted) < 70) Frames(1);
    const float start = ForwardSpeed(plain);
    boosted->boostInput = 2.5f;
    Frames(50);
    EXPECT_GT(ForwardSpeed(boosted) - start, 1.3f * (ForwardSpeed(plain) - start));
    EXPECT_NEAR(boosted->nitroAmount, 100.0f - boosted->nitroConsumption * 1.0f, 1.0f);
    EXPECT_EQ(plain->nitroAmount, 100.0f);
    Frames(200);
    EXPECT_EQ(boosted->nitroAmount, 0.0f);  // spent: no more boost
    boosted->boostInput = 1;
    Frames(100);
    EXPECT_NEAR(boosted->nitroAmount, boosted->nitroRegeneration * 2.0f, 0.5f);
}

TEST_F(CarControllerTest, NoDriveWithTheEngineKilledOrWithoutControl) {
    struct Case {
        const char* name;
        void (*disable)(VDM_CarController*);
    };
    const Case cases[] = {
        {"engine killed", [](VDM_CarController* car) { car->KillOrStartEngine(); }},
        {"no control", [](VDM_CarController* car) { car->canControl = false; }},
    };
    float x = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VDM_CarController* car = MakeCar(c.name, {x += 40, 0.5f, 0});
        Frames(50);
        c.disable(car);
        car->gasInput = 1;
        car->steerInput = 1;
        car->boostInput = 2.5f;
        Frames(150);
        EXPECT_LT(car->speed, 1.0f);
        EXPECT_EQ(car->direction, 1);
    }
    VDM_CarController* killed = Object::FindObjectOfType<VDM_CarController>();
    ASSERT_NE(killed, nullptr);
    EXPECT_FALSE(killed->engineRunning);
    killed->KillOrStartEngine();
    Frames(100);
    EXPECT_TRUE(killed->engineRunning);
    EXPECT_GT(killed->speed, 10.0f);
}

// On a 10 degree slope a car rolling back is stopped by the brake and then held still, in
// forward (a brake pressed while moving never selects reverse).
TEST_F(CarControllerTest, BrakeHoldsItOnASlope) {
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform()->SetPositionAndRotation({0, 10, 300}, Quaternion::Euler(-10, 0, 0));
    ramp->AddComponent<BoxCollider>()->set_size({20, 1, 60});
    const Vector3 top = ramp->transform()->TransformPoint({0, 0.5f, 0});
    VDM_CarController* car = MakeCar("Car", top + ramp->transform()->up() * 0.45f, ramp->transform()->rotation());
    Frames(60);
    EXPECT_LT(ForwardSpeed(car), -1.0f);  // rolling back down
    car->brakeInput = 1;
    Frames(100);
    const Vector3 held = car->transform()->position();
    Frames(250);
    EXPECT_LT(Vector3::Distance(held, car->transform()->position()), 0.02f);
    EXPECT_EQ(car->direction, 1);
}

TEST_F(CarControllerTest, ManualGearboxShiftsOnlyWhenAsked) {
    VDM_CarController* car = SettledCar();
    car->automaticGear = false;
    DriveUpTo(car, 65, 8.0f);
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_GE(car->engineRPM, car->gearShiftUpRPM);
    car->GearShiftUp();
    Frames(1);
    EXPECT_TRUE(car->changingGear);
    Frames(static_cast<int>(car->gearShiftingDelay / kStep) + 1);
    EXPECT_FALSE(car->changingGear);
    EXPECT_EQ(car->currentGear, 1);
    car->GearShiftDown();
    Frames(20);
    EXPECT_EQ(car->currentGear, 0);
}

// Cars come from templates: a copy drives on its own wheels and body, and so does each of many.
TEST_F(CarControllerTest, CopiesOfACarDriveOnTheirOwnWheels) {
    VDM_CarController* original = MakeCar("Template", {0, 0.5f, 0});
    VDM_CarController* copy = Object::Instantiate(original, Vector3(30, 0.5f, 0), Quaternion::identity());
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->FrontLeftWheelCollider->gameObject()->transform()->parent(), copy->transform());
    EXPECT_EQ(copy->rigid.get(), copy->GetComponent<Rigidbody>());
    EXPECT_EQ(copy->reversingSound->transform()->parent(), copy->transform());
    Frames(50);
    copy->gasInput = 1;
    Frames(100);
    EXPECT_GT(copy->speed, 20.0f);
    EXPECT_LT(original->speed, 1.0f);
    EXPECT_EQ(original->FrontLeftWheelCollider->motorTorque, 0.0f);
}

// The same inputs give the same drive, to the bit: a pinned hash of the car's poses over 20 s.
TEST_F(CarControllerTest, SameInputsGiveTheSamePoses) {
    VDM_CarController* car = SettledCar();
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
    };
    for (int i = 0; i < 1000; ++i) {
        const float t = static_cast<float>(i) * kStep;
        car->gasInput = t < 12 ? 1.0f : 0.0f;
        car->steerInput = t > 4 && t < 9 ? 0.4f : (t > 9 && t < 12 ? -0.3f : 0.0f);
        car->boostInput = t > 6 && t < 8 ? 2.5f : 1.0f;
        car->brakeInput = t > 14 ? 1.0f : 0.0f;
        car->handbrakeInput = t > 12 && t < 13 ? 1.0f : 0.0f;
        Frames(1);
        const Vector3 p = car->transform()->position();
        const Quaternion q = car->transform()->rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(v);
    }
    EXPECT_GT(car->transform()->position().magnitude(), 100.0f);
    EXPECT_EQ(hash, 1233010525049727046ull);
}

}  // namespace
