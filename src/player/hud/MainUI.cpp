/*
 * Keeps the gameplay screen in one of two states, walking or driving. Awake lays out walking, and
 * from then on set_IsInCar makes the change: EnableCarMode reaches it with a car,
 * EnableCharacterMode on the way out. The two directions share cacheWeaponId for the weapon and
 * shooterBttnEnabled for the shooter buttons, so what the player had on foot returns after the
 * drive. Health is handed to PlayerInfoPanel as a getter, not as a value. The character is looked
 * up through IHudCharacter::Local() at each use, so a missing one skips just the step that needs
 * it.
 */
#include "player/hud/MainUI.h"

#include "core/contracts/GameLoaderState.h"
#include "core/localization/Translator.h"
#include "core/navigation/BackManager.h"
#include "core/screens/BlackFade.h"
#include "core/screens/LoadingScreen.h"
#include "core/screens/Popups.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/net/NetworkClient.h"
#include "platform/packages/character/ControlAimCanvas.h"
#include "player/car/CarController.h"
#include "player/car/CarDamageListener.h"
#include "player/car/OnlineRoom.h"
#include "player/hud/IHudCharacter.h"
#include "player/hud/PlayerInfoPanel.h"
#include "player/hud/WeaponSwitcherUI.h"

namespace {
void SetActive(engine::GameObject* object, bool value) {
    if (object) object->SetActive(value);
}
engine::Camera* CameraOf(engine::Component* rig) {
    return rig ? rig->GetComponentInChildren<engine::Camera>() : nullptr;
}
// Copies world position and rotation between the rigs' root transforms; if either rig is missing,
// the other stays where it is.
void CopyPose(engine::Component* from, engine::Component* to) {
    if (!from || !to) return;
    to->transform()->set_position(from->transform()->position());
    to->transform()->set_rotation(from->transform()->rotation());
}
}  // namespace

void MainUI::Awake() {
    RegisterInstance();
    // The walking layout is set directly and not through set_IsInCar, so no weapon, camera or
    // health bar is touched this early.
    EnableCharacterUI(true);
    if (ChangeCarCameraBttn && CarCamera)
        ChangeCarCameraBttn->onClick.AddListener(engine::Bind(CarCamera.get(), &engine::VDM_Camera::ChangeCamera));
    RegisterBackToMain();
    const auto& data = PlayerDataManager::Data;
    // Without profile data the else branch runs, the same as for Vozudi: the salon point is hidden
    // and the barber point stays as the scene has it.
    if (data && data->SelectedCharacter != Character::Vozudi) {
        SetActive(BarberEnterPoint, false);
    } else {
        SetActive(SalonEnterPoint, false);
    }
}

void MainUI::set_IsInCar(bool value) {
    // The flag changes first, so CurrentCamera() already answers with the new mode's rig during
    // the rest of the switch.
    isInCar = value;
    if (value) {
        // The pose is copied before the car rig is switched on, so its view starts where the
        // walking camera stood and not where the last drive left it.
        CopyPose(CharacterCamera, CarCamera);
        if (auto* aim = engine::Object::FindObjectOfType<engine::character::ControlAimCanvas>())
            aim->gameObject()->SetActive(false);
        if (CarCamera) CarCamera->gameObject()->SetActive(true);
        if (CharacterCamera) CharacterCamera->gameObject()->SetActive(false);
        SetActive(EnterCarBttn, false);
        SetActive(ExitCarBttn, true);
        SetActive(CharacterControls, false);
        SetActive(ShooterBttns, false);
        EquipWeapon(true);
        // With a cinematic start or in an online room the bar keeps the getter it already has and
        // does not turn to the car.
        if (!ZQ::GameLoaderState::StartWithCinematics && !ZQ::InOnlineRoom()) ShowCarHealth();
        return;
    }
    // The car rig's pose must be read before ResetCamera(), so that the walking camera takes over
    // the view the player had at the end of the drive.
    CopyPose(CarCamera, CharacterCamera);
    if (CarCamera) {
        CarCamera->ResetCamera();
        CarCamera->gameObject()->SetActive(false);
    }
    if (CharacterCamera) CharacterCamera->gameObject()->SetActive(true);
    SetActive(EnterCarBttn, true);
    SetActive(ExitCarBttn, false);
    SetActive(CharacterControls, true);
    // The shooter buttons return only if they were last enabled. With a melee slot selected,
    // WeaponSwitcherUI has passed false, so they stay hidden after the drive.
    SetActive(ShooterBttns, shooterBttnEnabled);
    SetActive(CarControls, false);
    SetActive(CarSharedUI, false);
    PlayerCarScript = nullptr;
    EquipWeapon(false);
    ShowCharacterHealth();
}

// Reads CarController::LocalPlayerCar, not the car given to EnableCarMode. If the car, its damage
// handler or the bar is missing, the bar goes on with its earlier getter.
void MainUI::ShowCarHealth() {
    CarController* car = CarController::LocalPlayerCar;
    CarDamageListener* listener = car ? car->GetComponent<CarDamageListener>() : nullptr;
    PlayerInfoPanel* bar = PlayerInfoPanel::Instance;
    if (!listener || !listener->DamageHandler || !bar) return;
    engine::Ref<CarDamageHandler> handler = listener->DamageHandler;
    // The getter holds the handler itself and tests it at each refresh, giving 0 when it is gone.
    // The maximum is read once, here, so a later change of HealthPoints needs another SetHealth.
    bar->SetHealth([handler] { return handler ? static_cast<float>(handler->CurrentHealthPoints) : 0.0f; },
                   handler->HealthPoints, true);
}

void MainUI::ShowCharacterHealth() {
    IHudCharacter* character = IHudCharacter::Local();
    PlayerInfoPanel* bar = PlayerInfoPanel::Instance;
    if (!character || !bar) return;
    // The character is looked up again at each refresh and not captured, so the bar follows a
    // newly registered character and drops to 0 when there is none. The maximum stays that of the
    // character found now.
    bar->SetHealth([] {
        const IHudCharacter* local = IHudCharacter::Local();
        return local ? local->CurrentHealth() : 0.0f;
    }, character->MaxHealth(), false);
}

void MainUI::EnableCarMode(engine::Transform* car, bool isDriver) {
    auto* script = car ? car->GetComponent<engine::VDM_CarController>() : nullptr;
    if (!script) {
        // The car of the mode stays what it was.
        engine::Debug::LogError("Invalid Car Target (" + (car ? car->gameObject()->name() : std::string("null")) + ").",
                                this);
        return;
    }
    // The script and the camera target are set before the switch, so the car rig already has this
    // car as its target when it becomes active.
    PlayerCarScript = script;
    if (CarCamera) CarCamera->SetTarget(car);
    SetActive(CarSharedUI, true);
    set_IsInCar(true);
    // A passenger's driving controls are not touched here: Awake and each return to walking have
    // left them hidden.
    if (isDriver) SetActive(CarControls, true);
}

engine::Camera* MainUI::CurrentCamera() const { return isInCar ? CameraOf(CarCamera) : CameraOf(CharacterCamera); }

// Putting away and taking out work as a pair through cacheWeaponId. It starts at -1, so taking out
// with nothing put away before equips -1, which is no weapon.
void MainUI::EquipWeapon(bool unEquip) {
    IHudCharacter* character = IHudCharacter::Local();
    if (!character) return;
    if (unEquip) {
        cacheWeaponId = character->EquippedWeaponId();
        character->EquipWeapon(-1);
    } else {
        character->EquipWeapon(cacheWeaponId);
    }
}

// Hides the control groups without changing the mode: isInCar, the cameras and ShooterBttns stay
// as they are. EnableCharacterUI(true) brings the walking groups back.
void MainUI::HideControls() {
    SetActive(CharacterControls, false);
    SetActive(CarControls, false);
    SetActive(CarSharedUI, false);
    SetActive(CommonUI, false);
}

// Switches the walking camera along with the walking groups and leaves the car groups alone,
// unlike EnableCharacterUI, which flips the car groups and touches no camera.
void MainUI::EnableDefaultUI(bool enable) {
    SetActive(CharacterControls, enable);
    SetActive(CommonUI, enable);
    if (CharacterCamera) CharacterCamera->gameObject()->SetActive(enable);
}

// The car groups are the mirror of the walking ones. CommonUI goes with walking, so false hides it
// too, whereas set_IsInCar(true) leaves it as it is.
void MainUI::EnableCharacterUI(bool enable) {
    SetActive(CharacterControls, enable);
    SetActive(CommonUI, enable);
    SetActive(CarControls, !enable);
    SetActive(CarSharedUI, !enable);
}

void MainUI::EnableShooterBttns(bool enable) {
    SetActive(ShooterBttns, enable);
    if (ShootIconImg) ShootIconImg->set_sprite(enable ? FireShootIcon : MeleeShootIcon);
    // Remembered for set_IsInCar, which hides the buttons in the car and restores them from this
    // flag.
    shooterBttnEnabled = enable;
}

void MainUI::RestWeaponSwitcherUI() {
    if (WeaponSwitcherPanel) WeaponSwitcherPanel->RestSwitcher();
}

void MainUI::EnableOrbitCamera(bool enable, std::optional<engine::Vector3> targetPoint) {
    if (!CarOrbitCamera) return;
    CarOrbitCamera->gameObject()->SetActive(enable);
    // The target moves only on enabling; with no point given it goes to a default Vector3, not to
    // its last place.
    if (enable && CarOrbitCamera->Target) CarOrbitCamera->Target->set_position(targetPoint.value_or(engine::Vector3{}));
}

void MainUI::ChangeCameraState(bool enable, const std::string& cameraState) {
    if (IHudCharacter* character = IHudCharacter::Local()) character->ChangeCameraState(enable, cameraState);
}

void MainUI::RegisterBackToMain() { ZQ::BackManager::RegisterBack(engine::Bind(this, &MainUI::ShowQuitPopup), this); }

void MainUI::ShowQuitPopup() {
    Popups* popups = Popups::Instance();
    if (!popups) return;
    // The popup can outlive this screen, so the "No" answer goes through a Ref and does nothing
    // once the screen is gone.
    engine::Ref<MainUI> self(this);
    popups->ShowPopup(
        Translator::Get("QuitGame!"), Translator::Get("QuitGameQuestion"),
        [] {
            if (engine::NetworkClient::InRoom()) engine::NetworkClient::Disconnect();
            ZQ::BackManager::RemoveBack();
            // Set before LoadScene, so the flag is in place by the time the menu scene loads.
            ZQ::Common::BlackFade::FadeOutOnSceneLoad = true;
            LoadingScreen::ShowLoading();
            engine::SceneManager::LoadScene("Main-Menu");
        },
        [self] {
            // The press that opened the popup used the handler up.
            if (self) self->RegisterBackToMain();
        },
        Translator::Get("Yes"), Translator::Get("No"));
}
