/*
 * Builds the whole HUD by hand before each test, so that a test can drive the real MainUI and
 * PlayerInfoPanel and read back what they show. SetUp lets the car fixture prepare its world,
 * registers the fake as the local character, then wires the health bar and the MainUI and wakes
 * the latter last. The fake records what the HUD asks of the character, and the control groups are
 * read back as one string. Tests share the pointers and sprites held here, which are filled anew
 * for each test.
 */
#pragma once
// The gameplay screen's HUD over the player car world: the control groups, both cameras, the
// health bar, and a fake local character with a weapon and health.
#include <string>
#include <vector>

#include "../car/PlayerCarFixture.h"
#include "platform/packages/character/ControlAimCanvas.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/hud/IHudCharacter.h"
#include "player/hud/MainUI.h"
#include "player/hud/PlayerInfoPanel.h"

namespace hudtest {

// Stands in for the character on both sides: the car code sees a driver, the HUD sees weapon and
// health. Health itself comes from the driver base.
class FakeCharacter : public carstest::FakeDriver, public IHudCharacter {
public:
    int weapon = 3;
    // Keeps each id in call order, so a test can tell a single switch from a repeated one that
    // ends on the same weapon.
    std::vector<int> equipped;
    int maximum = 200;
    std::vector<std::string> cameraStates;
    int EquippedWeaponId() const override { return weapon; }
    void EquipWeapon(int weaponId) override {
        weapon = weaponId;
        equipped.push_back(weaponId);
    }
    float CurrentHealth() const override { return health; }
    int MaxHealth() const override { return maximum; }
    // Flag and state are folded into one string, so (true, "Indoor") is stored as "on Indoor".
    void ChangeCameraState(bool enable, const std::string& state) override {
        cameraStates.push_back((enable ? "on " : "off ") + state);
    }
};

class HudTest : public carstest::PlayerCarTest {
protected:
    MainUI* ui = nullptr;
    PlayerInfoPanel* bar = nullptr;
    FakeCharacter* character = nullptr;
    engine::character::ControlAimCanvas* aim = nullptr;

    void SetUp() override {
        PlayerCarTest::SetUp();
        character = engine::GameObject::Create("Player")->AddComponent<FakeCharacter>();
        ILocalCharacter::SetLocal(character);
        aim = engine::GameObject::Create("AimCanvas")->AddComponent<engine::character::ControlAimCanvas>();

        engine::GameObject* barObject = engine::GameObject::Create("PlayerInfoPanel");
        bar = barObject->AddComponent<PlayerInfoPanel>();
        bar->HealthBarIcon = Child("HealthBarIcon")->AddComponent<engine::Image>();
        bar->HealthFill = Child("HealthFill")->AddComponent<engine::Image>();
        bar->CarHealthIcon = &carIcon;
        bar->CharacterHealthIcon = &characterIcon;

        engine::GameObject* root = engine::GameObject::Create("MainUI");
        root->SetActive(false);  // wired before it wakes, as the layout does
        ui = root->AddComponent<MainUI>();
        engine::GameObject* characterCamera = Child("CharacterCamera");
        characterCamera->AddComponent<engine::Camera>();
        ui->CharacterCamera = characterCamera->AddComponent<engine::character::ThirdPersonCamera>();
        engine::GameObject* carCamera = Child("CarCamera");
        carCamera->AddComponent<engine::Camera>();
        ui->CarCamera = carCamera->AddComponent<engine::VDM_Camera>();
        // The character camera stays active while this one is off, which matches a player starting
        // on foot.
        carCamera->SetActive(false);
        ui->CharacterControls = Child("CharacterControls");
        ui->ShooterBttns = Child("ShooterBttns");
        ui->CommonUI = Child("CommonUI");
        ui->CarControls = Child("CarControls");
        ui->CarSharedUI = Child("CarSharedUI");
        ui->ExitCarBttn = Child("ExitCarBttn");
        ui->ExitCarBttn->SetActive(false);  // authored hidden
        ui->EnterCarBttn = Child("EnterCarBttn");
        ui->ShootIconImg = Child("ShootIcon")->AddComponent<engine::Image>();
        ui->MeleeShootIcon = &punchIcon;
        ui->FireShootIcon = &fireIcon;
        root->SetActive(true);
        // The getter reads the character's health at each call, so a test only has to change that
        // field and let a frame run. The maximum is passed by value at this point.
        bar->SetHealth([this] { return character->health; }, character->maximum, false);
    }

    // Sets no parent, so switching the MainUI root off during the wiring does not touch these
    // objects. Each keeps its own active flag, and that is what Shown() reads.
    static engine::GameObject* Child(const std::string& name) { return engine::GameObject::Create(name); }

    // The shown groups, in a fixed order.
    std::string Shown() const {
        std::string shown;
        const std::pair<const char*, engine::GameObject*> groups[] = {
            {"character", ui->CharacterControls}, {"shooter", ui->ShooterBttns}, {"car", ui->CarControls},
            {"shared", ui->CarSharedUI},          {"common", ui->CommonUI},      {"enter", ui->EnterCarBttn},
            {"exit", ui->ExitCarBttn}};
        // The space goes in only once something has been written: with just the shooter and enter
        // groups active the result is "shooter enter", and with none active it is empty.
        for (const auto& [name, group] : groups)
            if (group->activeSelf()) shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }

    // The HUD holds pointers to these sprites and the tests compare addresses, so an icon check
    // passes only for the very same object.
    engine::Sprite carIcon{"Hud/Car", "Car", 32, 32};
    engine::Sprite characterIcon{"Hud/Character", "Character", 32, 32};
    engine::Sprite punchIcon{"Hud/Punch", "Punch", 32, 32};
    engine::Sprite fireIcon{"Hud/Fire", "Fire", 32, 32};
};

}  // namespace hudtest
