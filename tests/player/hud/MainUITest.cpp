/*
 * Checks how MainUI moves between walking and riding. Tests call EnableCarMode and
 * EnableCharacterMode directly, then compare the visible groups, the active camera, the equipped
 * weapon and the health bar's source. A car has to be spawned first, since car mode takes its
 * transform and looks for a car script on it.
 */
#include "HudFixture.h"
#include "core/contracts/GameLoaderState.h"
#include "player/car/CarDamageListener.h"

namespace {

using hudtest::HudTest;

class MainUITest : public HudTest {};

TEST_F(MainUITest, ModesSwitchTheControlGroupsAndTheCamera) {
    Frames(1);
    EXPECT_EQ(Shown(), "character shooter common enter");
    EXPECT_EQ(ui->CurrentCamera(), ui->CharacterCamera->GetComponent<engine::Camera>());
    // Switched off before the first ride, so that coming back must restore the earlier choice and
    // not simply show every group.
    ui->EnableShooterBttns(false);

    CarController* car = Spawn();
    struct Case {
        bool isDriver;
        const char* shown;
    } cases[] = {{true, "car shared common exit"}, {false, "shared common exit"}};
    // Both cases run on the same HUD, so the passenger ride starts from whatever the driver ride
    // left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isDriver ? "driver" : "passenger");
        ui->EnableCarMode(car->transform(), c.isDriver);
        EXPECT_TRUE(ui->IsInCar());
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(ui->PlayerCarScript.get(), car->CarScript.get());
        EXPECT_EQ(ui->CurrentCamera(), ui->CarCamera->GetComponent<engine::Camera>());
        EXPECT_FALSE(ui->CharacterCamera->gameObject()->activeSelf());
        EXPECT_FALSE(aim->gameObject()->activeSelf());
        EXPECT_EQ(ui->CarCamera->cameraTarget.get(), car->transform());

        // Changes the view during the ride, so that the zero count expected after leaving checks a
        // reset.
        ui->CarCamera->ChangeCamera();
        ui->EnableCharacterMode();
        EXPECT_FALSE(ui->IsInCar());
        EXPECT_EQ(Shown(), "character common enter");  // the shooter buttons were off before
        EXPECT_EQ(ui->PlayerCarScript.get(), nullptr);
        EXPECT_EQ(ui->CarCamera->cameraSwitchCount, 0);
        EXPECT_EQ(ui->CurrentCamera(), ui->CharacterCamera->GetComponent<engine::Camera>());
    }

    ui->EnableShooterBttns(true);
    EXPECT_EQ(ui->ShootIconImg->sprite(), &fireIcon);
    ui->EnableCarMode(car->transform(), true);
    ui->EnableCharacterMode();
    EXPECT_EQ(Shown(), "character shooter common enter");

    // Takes away the character and common groups only: "character shooter common enter" becomes
    // "shooter enter".
    ui->HideControls();
    EXPECT_EQ(Shown(), "shooter enter");
    ui->EnableShooterBttns(false);
    EXPECT_EQ(ui->ShootIconImg->sprite(), &punchIcon);
}

TEST_F(MainUITest, TheWeaponIsPutAwayInTheCarAndTakenOutAfter) {
    CarController* car = Spawn();
    Frames(1);
    ui->EnableCarMode(car->transform(), true);
    EXPECT_EQ(character->weapon, -1);
    ui->EnableCharacterMode();
    EXPECT_EQ(character->weapon, 3);
    // The whole list is compared, so a second, redundant equip call would fail here even though
    // the weapon ends up right.
    EXPECT_EQ(character->equipped, (std::vector<int>{-1, 3}));

    ui->ChangeCameraState(true, "Indoor");
    EXPECT_EQ(character->cameraStates, (std::vector<std::string>{"on Indoor"}));
}

TEST_F(MainUITest, ATargetWithoutACarScriptKeepsTheModeAndTheCar) {
    CarController* car = Spawn();
    Frames(1);
    ui->EnableCarMode(car->transform(), true);
    const std::string before = Shown();

    // Announced before the call that logs it; the text carries the name of the rejected target.
    ExpectLog(engine::LogType::Error, "Invalid Car Target (Lamp Post).");
    engine::GameObject* lamp = engine::GameObject::Create("Lamp Post");
    // Asks for the passenger seat on purpose: had the mode changed, the "car" group would vanish
    // and the comparison with the driver's groups would fail.
    ui->EnableCarMode(lamp->transform(), false);
    EXPECT_EQ(ui->PlayerCarScript.get(), car->CarScript.get());
    EXPECT_TRUE(ui->IsInCar());
    EXPECT_EQ(Shown(), before);
}

TEST_F(MainUITest, TheHealthBarFollowsTheCarWhileDrivingAndTheCharacterOnFoot) {
    CarController* car = Spawn();
    CarController::LocalPlayerCar = car;
    Frames(1);
    CarDamageHandler* damage = Damage(car);
    ASSERT_NE(damage, nullptr);
    ASSERT_NE(car->GetComponent<CarDamageListener>(), nullptr);

    ui->EnableCarMode(car->transform(), true);
    EXPECT_TRUE(bar->isShowingCarHealth);
    EXPECT_EQ(bar->HealthBarIcon->sprite(), &carIcon);
    damage->CurrentHealthPoints = damage->HealthPoints / 2;
    // The bar skips its refresh on every fiftieth frame, so two frames in a row hold at least one
    // that reads the new value.
    Frames(2);
    EXPECT_FLOAT_EQ(bar->HealthFill->fillAmount(), 0.5f);
    EXPECT_EQ(bar->HealthFill->color(), bar->CarFullHealthColor);

    character->health = 50.0f;
    ui->EnableCharacterMode();
    EXPECT_FALSE(bar->isShowingCarHealth);
    EXPECT_EQ(bar->HealthBarIcon->sprite(), &characterIcon);
    // 50 of 200 gives 0.25, in the low colour. No frame has run since the switch, so
    // EnableCharacterMode itself must refill the bar.
    EXPECT_FLOAT_EQ(bar->HealthFill->fillAmount(), 0.25f);
    EXPECT_EQ(bar->HealthFill->color(), bar->LowHealthColor);
}

TEST_F(MainUITest, InStoryModeTheHealthBarKeepsShowingTheCharacter) {
    // This flag is shared beyond the test, so it is put back as soon as car mode has been entered,
    // ahead of the checks.
    ZQ::GameLoaderState::StartWithCinematics = true;
    CarController* car = Spawn();
    CarController::LocalPlayerCar = car;
    Frames(1);
    ui->EnableCarMode(car->transform(), true);
    ZQ::GameLoaderState::StartWithCinematics = false;
    EXPECT_FALSE(bar->isShowingCarHealth);
    EXPECT_EQ(bar->HealthBarIcon->sprite(), &characterIcon);
}

}  // namespace
