// The player character's input and weapons in the gameplay scene: the third-person input's
// locks, aiming, shots, reloads from the saved reserve, the ammunition text, punches, camera
// states and the weapon slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/PlayerBehaviour.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/TouchControls.h"
#include "platform/packages/character/ItemManager.h"
#include "platform/packages/character/ProjectileControl.h"
#include "platform/packages/character/ThirdPersonCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Text.h"
#include "player/character/CharacterController.h"
#include "player/character/ShooterMeleeInput.h"
#include "player/weapons/WeaponSlot.h"
#include "player/weapons/vShooterWeapon.h"
#include "scenes/GameScenes.h"
#include "scenes/WeaponTemplates.h"

using namespace engine;
using ZQ::CharacterController::CharacterController;

namespace {

constexpr int kBat = 1, kPistol = 2, kShotgun = 5;

class ShootingTest : public engine::testing::EngineTest {
protected:
    ~ShootingTest() override { Physics::ResetForTests(); }
    void SetUp() override {
        ZQ::Scenes::RegisterGameScenes();
        PlayerDataManager::LoadData();
        PlayerDataManager::Data->Progress.FinishedFirstCinematics = true;
        ZQ::Scenes::OwnEveryWeapon();
        ExpectLog(LogType::Warning, "[LoadingScreen]::HideLoading(): no loading screen in the scene.");
        ExpectLog(LogType::Warning, "[LoadingScreen]::HideSimpleLoading(): no loading screen in the scene.");
    }
    void Load() {
        SceneManager::LoadScene("Gameplay");
        Step(3);
        character = CharacterController::LocalPlayerCharacter.get();
        ASSERT_NE(character, nullptr);
        input = character->ShooterInput();
        ASSERT_NE(input, nullptr);
    }
    static void SetSaved(const std::string& weaponId, int ammo) {
        for (WeaponData& w : PlayerDataManager::Data->Weapons)
            if (w.WeaponId == weaponId) w.Ammo = ammo;
    }
    static int Saved(const std::string& weaponId) { return PlayerDataManager::GetWeaponAmmo(weaponId); }
    vShooterWeapon* Equip(int itemId) {
        character->EquipWeapon(itemId);
        StepSeconds(0.6f);
        auto* shooter = character->GetComponent<character::ShooterManager>();
        return dynamic_cast<vShooterWeapon*>(shooter->rWeapon.get());
    }
    // The touch pad turns the camera a quarter left, from the spawn heading east to the north
    // along the sidewalk, away from the parked car in front, and lifts its view from 10° down to
    // the level, so that shots fly clear of the ground.
    void LookNorthAlongTheSidewalk() {
        TouchControls::SetAxis("TouchPad-X", -1.0f);
        TouchControls::SetAxis("TouchPad-Y", 1.0f / 9.0f);
        Step(60);
        TouchControls::SetAxis("TouchPad-X", 0.0f);
        TouchControls::SetAxis("TouchPad-Y", 0.0f);
        Step();
    }
    void Aim() {
        TouchControls::PressButton("Aim");
        Step();
        TouchControls::ReleaseButton("Aim");
        Step(3);
    }
    // One press of the shoot button, then the shot timer left to run out.
    void Fire(float wait = 1.0f) {
        TouchControls::PressButton("Shoot");
        Step();
        TouchControls::ReleaseButton("Shoot");
        StepSeconds(wait);
    }
    static std::string AmmoText() {
        GameObject* text = GameObject::Find("Gameplay HUD/ShooterBttns/AmmoText");
        return text ? text->GetComponent<Text>()->text() : "(none)";
    }
    static int Count(const char* name) {
        int n = 0;
        for (auto* body : Object::FindObjectsOfType<Rigidbody>())
            if (body->gameObject()->name() == name) ++n;
        return n;
    }
    bool Punching() const {
        return character->TPController->animator()->GetCurrentAnimatorStateInfo(0).IsTag("Attack");
    }

    CharacterController* character = nullptr;
    Ostrel::CharacterController::ShooterMeleeInput* input = nullptr;
};

// Saved 35 with a clip of 12: a reserve of 23. Aimed shots spend the clip and launch bullets;
// reloading moves the reserve into the clip, the text follows and the profile keeps clip plus
// reserve.
TEST_F(ShootingTest, AimedShotsSpendTheClipAndReloadMovesTheSavedReserve) {
    SetSaved("weapon_pistol", 35);
    Load();
    LookNorthAlongTheSidewalk();
    vShooterWeapon* pistol = Equip(kPistol);
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->TotalAmmo, 23);
    EXPECT_EQ(AmmoText(), "12 / 23");
    Aim();
    EXPECT_TRUE(input->isAiming);
    EXPECT_TRUE(input->aimConditions);
    int shots = 0;
    pistol->onShot.AddListener([&] { ++shots; });
    TouchControls::PressButton("Shoot");
    Step();
    EXPECT_EQ(Count("Bullet(Clone)"), 1);
    auto* bullet = Object::FindObjectOfType<character::ProjectileControl>();
    ASSERT_NE(bullet, nullptr);
    StepSeconds(0.05f);
    // Launched towards the aim point, at the weapon's speed.
    EXPECT_NEAR(bullet->GetComponent<Rigidbody>()->velocity().magnitude(), pistol->velocity, 1.0f);
    StepSeconds(0.95f);  // held for a second: one shot per 0.3 s
    TouchControls::ReleaseButton("Shoot");
    EXPECT_EQ(shots, 4);
    EXPECT_EQ(pistol->ammoCount(), 8);
    EXPECT_EQ(AmmoText(), "8 / 23");
    EXPECT_EQ(Saved("weapon_pistol"), 35);  // nothing saved before a reload

    TouchControls::PressButton("Reload");
    Step();
    TouchControls::ReleaseButton("Reload");
    EXPECT_EQ(pistol->ammoCount(), 12);
    EXPECT_EQ(pistol->TotalAmmo, 19);
    EXPECT_EQ(AmmoText(), "12 / 19");
    EXPECT_EQ(Saved("weapon_pistol"), 12 + 19);
    Step();
    EXPECT_TRUE(input->isReloading);
}

// Saved 8 with a clip of 12 keeps all 8 in reserve; 3 in the clip and 5 in reserve reload to 8
// and 0. An empty clip with a reserve reloads on the next press instead of firing; with
// nothing left the empty clip clicks.
TEST_F(ShootingTest, ReloadTakesWhatTheReserveHoldsAndAnEmptyClipReloadsOrClicks) {
    SetSaved("weapon_pistol", 8);
    Load();
    vShooterWeapon* pistol = Equip(kPistol);
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->TotalAmmo, 8);
    pistol->AddAmmo(3 - pistol->ammoCount());
    pistol->TotalAmmo = 5;
    character->ReloadWeapon();
    EXPECT_EQ(pistol->ammoCount(), 8);
    EXPECT_EQ(pistol->TotalAmmo, 0);
    EXPECT_EQ(Saved("weapon_pistol"), pistol->Ammo + 0);

    Aim();
    int shots = 0, clicks = 0, reloads = 0;
    pistol->onShot.AddListener([&] { ++shots; });
    pistol->onEmptyClip.AddListener([&] { ++clicks; });
    pistol->onReload.AddListener([&] { ++reloads; });
    pistol->AddAmmo(-pistol->ammoCount());
    pistol->TotalAmmo = 4;
    StepSeconds(1.5f);  // the reload animation done
    Fire();
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(pistol->ammoCount(), 4);
    StepSeconds(0.5f);  // no shot while the reload plays
    for (int i = 0; i < 4; ++i) Fire();
    EXPECT_EQ(shots, 4);
    Fire();
    Fire();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(pistol->ammoCount(), 0);
}

// During the first story a clip of 12 comes with a reserve of 60 and nothing is saved.
TEST_F(ShootingTest, TheFirstStoryGivesFiveClipsAndSavesNothing) {
    PlayerDataManager::Data->Progress.FinishedFirstCinematics = false;
    SetSaved("weapon_pistol", 35);
    Load();
    LookNorthAlongTheSidewalk();
    vShooterWeapon* pistol = Equip(kPistol);
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->TotalAmmo, 60);
    pistol->AddAmmo(-5);
    character->ReloadWeapon();
    EXPECT_EQ(pistol->TotalAmmo, 55);
    EXPECT_EQ(Saved("weapon_pistol"), 35);
}

// Unarmed, or armed without aiming, the shoot button punches (and says so to analytics); the
// fist hits whoever stands in front.
TEST_F(ShootingTest, ShootPunchesUnarmedAndWhenNotAiming) {
    AnalyticsRecorder events;
    Load();
    TouchControls::PressButton("Shoot-Left");
    Step();
    TouchControls::ReleaseButton("Shoot-Left");
    Step();
    EXPECT_TRUE(Punching());
    ASSERT_FALSE(events.Events().empty());
    EXPECT_EQ(events.Events().front().name, "btn_paunch_Left");
    StepSeconds(1.0f);
    EXPECT_FALSE(Punching());

    vShooterWeapon* pistol = Equip(kPistol);
    ASSERT_NE(pistol, nullptr);
    events.Clear();
    Fire(0.0f);
    Step();
    EXPECT_TRUE(Punching());
    EXPECT_EQ(pistol->ammoCount(), 12);
    EXPECT_EQ(events.Events().front().name, "btn_paunch_Right");
    StepSeconds(1.0f);
    Aim();
    events.Clear();
    Fire(0.0f);
    EXPECT_EQ(pistol->ammoCount(), 11);
    EXPECT_EQ(events.Events().front().name, "btn_Shoot_Right");
}

// The camera state follows the aim: aiming, crouched aiming, crouching, and the forced state the
// HUD sets for indoor zones; without a weapon there is no aiming.
TEST_F(ShootingTest, TheCameraStateFollowsAimingAndCrouching) {
    Load();
    auto* camera = character::ThirdPersonCamera::instance();
    ASSERT_NE(camera, nullptr);
    auto state = [&] {
        StepSeconds(0.3f);
        return camera->currentStateName();
    };
    EXPECT_EQ(state(), "Default");
    Aim();  // unarmed: the aim button does nothing
    EXPECT_FALSE(character->AimInput);
    EXPECT_FALSE(input->isAiming);
    ASSERT_NE(Equip(kPistol), nullptr);
    Aim();
    EXPECT_EQ(state(), "Aiming");
    TouchControls::PressButton("Crouch");
    Step();
    TouchControls::ReleaseButton("Crouch");
    EXPECT_EQ(state(), "CrouchAim");
    TouchControls::PressButton("Crouch");
    Step();
    TouchControls::ReleaseButton("Crouch");
    EXPECT_EQ(state(), "Aiming");
    Aim();
    EXPECT_EQ(state(), "Default");
    character->ChangeCameraState(true, "In-Door");
    EXPECT_EQ(state(), "In-Door");
    character->ChangeCameraState(false, "In-Door");
    EXPECT_EQ(state(), "Default");
}

// The local character takes the scene's camera, the main one, which starts out at its heading
// and stays behind it; the stick walks the way the camera looks, and the touch pad turns the
// camera and so that way.
TEST_F(ShootingTest, TheLocalCharacterTakesTheCameraAndTheStickWalksTheWayItLooks) {
    Load();
    auto* camera = character::ThirdPersonCamera::instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->mainTarget.get(), character->transform());
    EXPECT_EQ(Camera::main(), camera->GetComponent<Camera>());
    EXPECT_FALSE(input->isThirdPersonCameraNull);
    EXPECT_NEAR(camera->mouseX(), character->transform()->eulerAngles().y, 0.01f);
    const auto flat = [](Vector3 v) { return Vector3(v.x, 0.0f, v.z).normalized(); };
    struct Case {
        float touchPad;
        int frames;
        float heading;  // of the camera afterwards
    };
    // From the spawn heading east: a quarter turn left to the north, then an eighth back.
    for (const Case& c : {Case{-1.0f, 60, 0.0f}, Case{1.0f, 30, 45.0f}}) {
        SCOPED_TRACE(c.heading);
        TouchControls::SetAxis("TouchPad-X", c.touchPad);
        Step(c.frames);
        TouchControls::SetAxis("TouchPad-X", 0.0f);
        Step();
        EXPECT_NEAR(camera->mouseX(), c.heading, 0.01f);
        const Vector3 looking = flat(camera->transform()->forward());
        const Vector3 from = character->transform()->position();
        TouchControls::MoveJoystick("Main-Joystick", {0, 1});
        StepSeconds(0.5f);
        TouchControls::MoveJoystick("Main-Joystick", {0, 0});
        StepSeconds(0.5f);
        const Vector3 walked = character->transform()->position() - from;
        EXPECT_GT(walked.magnitude(), 1.0f);
        EXPECT_GT(Vector3::Dot(flat(walked), looking), 0.99f);
        const Vector3 toCharacter = character->transform()->position() - camera->transform()->position();
        EXPECT_GT(Vector3::Dot(flat(toCharacter), looking), 0.99f);
        EXPECT_NEAR(Vector3(toCharacter.x, 0.0f, toCharacter.z).magnitude(), 3.5f, 0.5f);
    }
}

// A wall right in front of the arm blocks aiming: the shot does not go off.
TEST_F(ShootingTest, AWallCloseInFrontBlocksTheShot) {
    Load();
    vShooterWeapon* pistol = Equip(kPistol);
    ASSERT_NE(pistol, nullptr);
    Aim();
    ASSERT_TRUE(input->aimConditions);
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>()->set_size({4, 4, 0.2f});
    const Vector3 at = character->transform()->position() + character->transform()->forward() * 0.6f;
    wall->transform()->set_position(at + Vector3{0, 1.4f, 0});
    wall->transform()->set_rotation(character->transform()->rotation());
    StepSeconds(0.2f);
    EXPECT_FALSE(input->aimConditions);
    Fire();
    EXPECT_EQ(pistol->ammoCount(), 12);
}

// Each shot of the player's firearm reaches the scene's shot broadcaster with the player's
// position once it knows the player (3 s in), so the pedestrians near the player hear it; a
// punch is no shot.
TEST_F(ShootingTest, ThePlayersShotsReachThePedestriansShotBroadcaster) {
    Load();
    auto* broadcaster = Object::FindObjectOfType<PlayerBehaviour>();
    ASSERT_NE(broadcaster, nullptr);
    std::vector<Vector3> heard;
    broadcaster->OnShooting += [&](Vector3 at) { heard.push_back(at); };
    StepSeconds(3.0f);
    Fire();  // unarmed: a punch
    LookNorthAlongTheSidewalk();
    Equip(kPistol);
    Aim();
    Fire();
    Fire();
    ASSERT_EQ(heard.size(), 2u);
    for (const Vector3& at : heard) EXPECT_LT(Vector3::Distance(at, character->transform()->position()), 0.01f);
}

// A shotgun shot is eight pellets, each with an eighth of the template's mass, spread by at
// most the dispersion at 50 m.
TEST_F(ShootingTest, AShotgunShotIsEightLighterPelletsWithinTheSpread) {
    Load();
    vShooterWeapon* shotgun = Equip(kShotgun);
    ASSERT_NE(shotgun, nullptr);
    Aim();
    const float templateMass = Resources::Load<GameObject>("Weapons/Bullet")->GetComponent<Rigidbody>()->mass();
    TouchControls::PressButton("Shoot");
    Step();
    TouchControls::ReleaseButton("Shoot");
    StepSeconds(0.02f);
    std::vector<Rigidbody*> pellets;
    for (auto* body : Object::FindObjectsOfType<Rigidbody>())
        if (body->gameObject()->name() == "Bullet(Clone)") pellets.push_back(body);
    ASSERT_EQ(pellets.size(), 8u);
    const Vector3 aim = (input->aimPosition - shotgun->muzzle->position()).normalized();
    for (Rigidbody* pellet : pellets) {
        EXPECT_NEAR(pellet->mass(), templateMass / 8.0f, 1e-6f);
        const Vector3 way = pellet->velocity().normalized() * shotgun->DropOffEnd;
        EXPECT_LE(Vector3::Distance(way, aim * shotgun->DropOffEnd), shotgun->dispersion + 0.01f);
    }
}

// A bullet destroyed before its launch is skipped without a fault.
TEST_F(ShootingTest, ABulletGoneBeforeItsLaunchIsSkipped) {
    Load();
    ASSERT_NE(Equip(kPistol), nullptr);
    Aim();
    TouchControls::PressButton("Shoot");
    Step();
    TouchControls::ReleaseButton("Shoot");
    auto* bullet = Object::FindObjectOfType<character::ProjectileControl>();
    ASSERT_NE(bullet, nullptr);
    Object::DestroyImmediate(bullet->gameObject());
    StepSeconds(0.1f);
    EXPECT_EQ(Count("Bullet(Clone)"), 0);
}

// The slots: next and previous wrap round; a pistol is carried at a walk, anything else not.
TEST_F(ShootingTest, SlotsWrapRoundAndOnlyAPistolWalksByDefault) {
    Load();
    WeaponSlot slot;
    slot.WeaponType = WeaponType::Shotgun;
    slot.WeaponIds = {kShotgun, kPistol, kBat};
    slot.Init();
    slot.PreviousWeapon();
    EXPECT_EQ(slot.CurrentWeaponIndex, 2);
    EXPECT_EQ(character->CurrentWeaponId, kBat);
    slot.NextWeapon();
    EXPECT_EQ(slot.CurrentWeaponIndex, 0);
    EXPECT_FALSE(character->TPController->freeSpeed.walkByDefault);
    WeaponSlot pistols;
    pistols.WeaponType = WeaponType::Pistol;
    pistols.WeaponIds = {kPistol};
    pistols.Select();
    EXPECT_EQ(character->CurrentWeaponId, kPistol);
    EXPECT_TRUE(character->TPController->freeSpeed.walkByDefault);
    slot.Select();
    EXPECT_FALSE(character->TPController->freeSpeed.walkByDefault);
    WeaponSlot empty;
    empty.Select();
    empty.NextWeapon();
    EXPECT_EQ(character->CurrentWeaponId, kShotgun);
}

// With the time stopped or the input locked the character gets no movement and its locomotion
// parameters die away; crouching follows the crouch flag as a level, toggling once.
TEST_F(ShootingTest, StoppedTimeAndLockedInputHoldTheCharacterAndCrouchIsALevel) {
    Load();
    auto* animator = character->TPController->animator();
    TouchControls::MoveJoystick("Main-Joystick", {0, 1});
    StepSeconds(1.0f);
    ASSERT_GT(animator->GetFloat("InputMagnitude"), 0.4f);
    for (const bool stopTime : {true, false}) {
        SCOPED_TRACE(stopTime);
        if (stopTime) {
            Time::timeScale = 0.0f;
        } else {
            input->LockPlayerInput(true);
            EXPECT_EQ(character->TPController->input, Vector2());
        }
        const Vector3 at = character->transform()->position();
        StepSeconds(1.0f);
        EXPECT_LT(animator->GetFloat("InputMagnitude"), 0.05f);
        EXPECT_LT(animator->GetFloat("InputVertical"), 0.05f);
        EXPECT_LT(Vector3::Distance(character->transform()->position(), at), 0.1f);  // a frame's way at most
        Time::timeScale = 1.0f;
        input->LockPlayerInput(false);
        StepSeconds(1.0f);
        EXPECT_GT(animator->GetFloat("InputMagnitude"), 0.4f);
    }
    TouchControls::MoveJoystick("Main-Joystick", {0, 0});
    character->CrouchInput = true;
    Step();
    EXPECT_TRUE(character->TPController->isCrouching);
    Step(5);
    EXPECT_TRUE(character->TPController->isCrouching);
    character->CrouchInput = false;
    Step();
    EXPECT_FALSE(character->TPController->isCrouching);
}

}  // namespace
