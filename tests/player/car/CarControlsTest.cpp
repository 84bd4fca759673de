/*
 * Checks the car templates, steering, the dashboard and a car reduced to a model, using cars
 * spawned by the shared fixture. Steering is chosen by a stored preference and seen in the car
 * script's steerInput and in which controls are visible. For the dashboard the values go the other
 * way: the test writes them into the script and reads the texts and fills. Both tests switch the
 * script off first and then run single frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayerCarFixture.h"
#include "carcustom/CarCustomization.h"
#include "core/data/GameCars.h"
#include "core/settings/GameSettings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/net/NetworkView.h"
#include "platform/packages/vehicle/VDM_CarController.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/car/CarControlsUI.h"
#include "player/car/CarDashboard.h"

using namespace engine;
using carstest::PlayerCarTest;

namespace {

using CarControlsTest = PlayerCarTest;

// Every catalogue car has a drivable template with the parts the car's entry reads.
TEST_F(CarControlsTest, EveryCatalogueCarHasADrivableTemplate) {
    const GameCars* cars = GameCars::Instance();
    ASSERT_TRUE(cars);
    // An empty catalogue would let the loop below pass without checking a single car.
    ASSERT_FALSE(cars->CarList.empty());
    for (const CarInfo& info : cars->CarList) {
        SCOPED_TRACE(info.Path);
        GameObject* car = Resources::Load<GameObject>(info.Path);
        ASSERT_TRUE(car);
        EXPECT_TRUE(car->GetComponent<VDM_CarController>());
        EXPECT_TRUE(car->GetComponent<CarController>());
        EXPECT_TRUE(car->GetComponent<NetworkView>());
        // The id in the template must equal the id of its catalogue entry, since each is stored
        // separately and could drift apart.
        EXPECT_EQ(car->GetComponent<ZQ::CarCustomization::CarCustomization>()->CarId, info.Id);
        // These are paths from the car's root, so renaming or moving a part in a template fails
        // here. Each missing part is reported by name without stopping the loop.
        for (const char* part :
             {"Body", "Wheel-FL", "Wheel-RR", "Seats/Driver-Seat", "Seats/Driver-Seat/Driver-Left-Hand",
              "Seats/Driver-Seat/Driver-Right-Hand", "Seats/Passenger-Seat", "Get-Out-Position", "Doors/Door-Left",
              "Damage/Smoke", "Damage/Fire", "Damage/Destroyed-Car", "Damage/Explosion"})
            EXPECT_TRUE(car->transform()->Find(part)) << part;
    }
}

// Steering by the stored control type: buttons and the keyboard, the tilt of the device, or the
// on-screen wheel, which the controls show only in its own mode.
TEST_F(CarControlsTest, SteeringFollowsTheStoredControlType) {
    GameObject* hud = GameObject::Create("Car-Controls");
    // Kept inactive while the fields are filled, so the controls first become active with all of
    // their parts in place.
    hud->SetActive(false);
    auto* controls = hud->AddComponent<CarControlsUI>();
    auto make = [&](const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(hud->transform(), false);
        go->transform()->set_position(at);
        return go;
    };
    // The x values matter below: the brake belongs at 300, and 40 is the place of the left button.
    controls->BrakeBttn = make("Brake", {300, 40, 0});
    controls->LeftBttn = make("Left", {40, 40, 0});
    controls->RightBttn = make("Right", {120, 40, 0});
    controls->SteeringWheel = make("Wheel", {80, 80, 0})->AddComponent<VDM_SteeringWheel>();
    hud->SetActive(true);
    CarController* car = Spawn();
    Frames(1);
    car->CarScript->set_enabled(false);
    // The tilt and the pressed button stay on through all the cases and the wheel is turned in
    // each, so steerInput shows which of the three was read: 1 for the button, the scaled 0.2 for
    // the tilt, -0.4 for the wheel.
    Input::SetAcceleration({0.2f, 0, 0});
    TouchControls::PressButton("Steer-Right");

    struct Case {
        Ferro::CarControlType type;
        float steer;
        bool wheelShown, buttonsShown;
        float brakeX;
    };
    // The order counts. Tilt steering moves the brake to 40, where the hidden left button was, and
    // the wheel case after it shows that the brake returns to 300.
    const Case cases[] = {
        {Ferro::CarControlType::Buttons, 1.0f, false, true, 300},
        {Ferro::CarControlType::Gyro, 0.2f * VehicleSettings::Instance().gyroSensitivity, false, false, 40},
        {Ferro::CarControlType::Steering, -0.4f, true, false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PlayerPrefs::SetInt("CarControlType", static_cast<int>(c.type));
        // Makes the controls take up the type just stored, so it has to follow SetInt.
        controls->UpdateInputStyle();
        controls->SteeringWheel->wheelBeingHeld = true;  // a finger holds it turned left
        controls->SteeringWheel->wheelAngle = -108.0f;
        controls->SteeringWheel->input = -0.4f;
        Frames(1);
        EXPECT_FLOAT_EQ(car->CarScript->steerInput, c.steer);
        EXPECT_EQ(controls->SteeringWheel->gameObject()->activeSelf(), c.wheelShown);
        EXPECT_EQ(controls->LeftBttn->activeSelf(), c.buttonsShown);
        EXPECT_EQ(VehicleSettings::Instance().useAccelerometerForSteering, c.type == Ferro::CarControlType::Gyro);
        EXPECT_FLOAT_EQ(controls->BrakeBttn->transform()->position().x, c.brakeX);
    }
}

// The dashboard shows the driven car on every third frame: the speed in its format, the gear
// counted from 1 (R in reverse), the engine speed and nitro fills.
TEST_F(CarControlsTest, DashboardShowsTheDrivenCarEveryThirdFrame) {
    GameObject* panel = GameObject::Create("Dashboard");
    auto* dash = panel->AddComponent<CarDashboard>();
    dash->SpeedTxt = GameObject::Create("Speed")->AddComponent<Text>();
    dash->GearTxt = GameObject::Create("Gear")->AddComponent<Text>();
    dash->RpmFill = GameObject::Create("Rpm")->AddComponent<Image>();
    dash->NosFill = GameObject::Create("Nos")->AddComponent<Image>();
    CarController* car = Spawn();
    Frames(1);
    VDM_CarController* script = car->CarScript;
    // With the script off, the speed, engine speed and nitro written below stay as set.
    script->set_enabled(false);
    script->speed = 87.4f;
    script->currentGear = 0;
    script->engineRPM = 3500;
    script->nitroAmount = 40;
    // Three frames in a row include one on which the dashboard refreshes, so the empty text is due
    // to the missing driver and not to a skipped frame.
    Frames(3);
    EXPECT_EQ(dash->GearTxt->text(), "");  // nobody drives yet
    LocalDriver(true);
    while (Time::frameCount % 3 != 2) Frames(1);
    // The loop stops at a remainder of 2, so this frame brings the count to a multiple of 3 and
    // the dashboard refreshes.
    Frames(1);
    EXPECT_EQ(dash->SpeedTxt->text(), "87<br><size=25>KMH</size>");
    EXPECT_EQ(dash->GearTxt->text(), "1");
    // 3500 / 7000 + 0.3 gives a fill of 0.8.
    EXPECT_FLOAT_EQ(dash->RpmFill->fillAmount(), 3500.0f / 7000.0f + 0.3f);
    EXPECT_FLOAT_EQ(dash->NosFill->fillAmount(), 0.4f);
    script->direction = -1;
    script->speed = 12;
    // One frame past the refresh the old text must remain; the two frames after it reach the next
    // multiple of 3. R then comes from the direction alone, as currentGear is still 0.
    Frames(1);
    EXPECT_EQ(dash->GearTxt->text(), "1");  // not a third frame
    Frames(2);
    EXPECT_EQ(dash->GearTxt->text(), "R");
    EXPECT_EQ(dash->SpeedTxt->text(), "12<br><size=25>KMH</size>");
}

// A showroom car has no network view, no entry and no controls.
TEST_F(CarControlsTest, AShowroomCarIsOnlyAModel) {
    CarController* car = Spawn();
    // Takes the part of the car's entry, so its removal can be checked below.
    car->gameObject()->AddComponent<carstest::FakeExit>();
    Frames(1);
    car->DisableCarFunction();
    Frames(1);
    // The view stays on the car and is only disabled, whereas the entry is removed altogether.
    EXPECT_FALSE(car->GetComponent<NetworkView>()->enabled());
    EXPECT_FALSE(car->GetComponent<carstest::FakeExit>());
    EXPECT_FALSE(car->enabled());
}

}  // namespace
