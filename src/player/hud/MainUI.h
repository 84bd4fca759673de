#pragma once
// MainUI: the root of the gameplay screen. One switch, IsInCar, moves between walking and
// driving: it swaps the active camera and the control groups, puts the character's weapon away
// and takes it out again, and points the health bar at the car or at the character.
#include <optional>
#include <string>

#include "core/camera/SimpleOrbitCamera.h"
#include "core/common/Instancer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/packages/character/ThirdPersonCamera.h"
#include "platform/packages/vehicle/VDM_Camera.h"
#include "platform/packages/vehicle/VDM_CarController.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "player/hud/WeaponSwitcherUI.h"

class MainUI : public ZQ::Common::Instancer<MainUI> {
public:
    engine::Ref<engine::character::ThirdPersonCamera> CharacterCamera;
    engine::Ref<engine::GameObject> CharacterControls;
    engine::Ref<engine::GameObject> ShooterBttns;
    engine::Ref<engine::GameObject> StorePointsRoot;
    engine::Ref<WeaponSwitcherUI> WeaponSwitcherPanel;
    engine::Ref<engine::GameObject> BarberEnterPoint, SalonEnterPoint;
    engine::Ref<engine::GameObject> CommonUI;
    engine::Ref<engine::Transform> RemotePlayersUIRoot;
    // The name tag template over remote players (made under RemotePlayersUIRoot).
    engine::Ref<engine::GameObject> RemotePlayerUIPrefab;
    engine::Ref<ZQ::Common::SimpleOrbitCamera> CarOrbitCamera;
    engine::Ref<engine::VDM_Camera> CarCamera;
    engine::Ref<engine::GameObject> CarControls;
    engine::Ref<engine::GameObject> CarSharedUI;
    engine::Ref<engine::Button> ChangeCarCameraBttn;
    engine::Ref<engine::GameObject> ExitCarBttn, EnterCarBttn;
    engine::Color ActiveColor = engine::Color::white();
    engine::Color NormalColor = engine::Color::white();
    engine::Ref<engine::Button> CrouchBttn, AimBttn;
    engine::Ref<engine::Image> ShootIconImg;
    engine::Ref<engine::Sprite> MeleeShootIcon, FireShootIcon;
    engine::Ref<engine::GameObject> ExitCarBttnHolder;
    bool shooterBttnEnabled = false;
    int cacheWeaponId = -1;
    // The car being driven or ridden in; none on foot.
    engine::Ref<engine::VDM_CarController> PlayerCarScript;

    bool IsInCar() const { return isInCar; }
    void set_IsInCar(bool value);
    // Car mode for the driver (with the driving controls) or a passenger. A target without a
    // car script logs an error and changes nothing.
    void EnableCarMode(engine::Transform* car, bool isDriver);
    void EnableCharacterMode() { set_IsInCar(false); }
    engine::Camera* CurrentCamera() const;

    // true: remembers the character's weapon and puts it away; false: takes it out again.
    void EquipWeapon(bool unEquip);
    void HideControls();
    void EnableDefaultUI(bool enable);
    void EnableCharacterUI(bool enable);
    void EnableShooterBttns(bool enable);
    // After a death or an arrest: the weapon switcher back to its first slot.
    void RestWeaponSwitcherUI();
    void EnableOrbitCamera(bool enable, std::optional<engine::Vector3> targetPoint = std::nullopt);
    void ChangeCameraState(bool enable, const std::string& cameraState);
    // The back press of the gameplay screen: asks whether to leave for the main menu.
    void RegisterBackToMain();

    void Awake() override;

private:
    void ShowQuitPopup();
    void ShowCarHealth();
    void ShowCharacterHealth();

    bool isInCar = false;
};
