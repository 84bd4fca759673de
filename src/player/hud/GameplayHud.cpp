/*
 * Builds the gameplay HUD from a layout resource and connects its objects to the components that
 * drive them. BuildGameplayHud loads the layout, switches it off, adds MainUI and the two camera
 * rigs, and lets the Wire functions add and fill the smaller panels. Objects are found by path, so
 * the strings here have to match the names in the layout. A missing object is logged and leaves
 * its reference null, while the rest is still built. Switching the HUD on comes last, when the
 * references are in place.
 */
#include "player/hud/GameplayHud.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/audio/SoundProfile.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/packages/character/ControlAimCanvas.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "player/car/CarDashboard.h"
#include "player/hud/AmmoText.h"
#include "player/hud/MainUI.h"
#include "player/hud/PlayerInfoPanel.h"
#include "player/hud/Radio.h"
#include "player/hud/WeaponSwitcherUI.h"

namespace ZQ {
namespace {

using engine::GameObject;

// The path is relative to the given root, so a panel's own parts are named without the panel's
// prefix.
GameObject* Object(GameObject* root, std::string_view path) {
    engine::Transform* t = root->transform()->Find(path);
    if (!t) engine::Debug::LogError("Gameplay HUD: '" + std::string(path) + "' is missing from its layout.");
    return t ? t->gameObject() : nullptr;
}

// Null has two causes: the object is missing, which Object logs, or it is there without a T, which
// is not logged.
template <class T>
T* At(GameObject* root, std::string_view path) {
    GameObject* object = Object(root, path);
    return object ? object->GetComponent<T>() : nullptr;
}

engine::Sprite* Icon(const char* key) { return engine::Resources::Load<engine::Sprite>(key); }

// A camera rig: the rig's component on an object with its camera, both of the rig's name. The
// character's and the car's rigs take turns as the main camera: one of them is active at a time.
template <class Rig>
Rig* CameraRig(const char* name, bool active) {
    // The rig is a separate object, not a child of the HUD, so hiding the HUD does not switch its
    // camera off. The active state is set before the components are added, so those of an inactive
    // rig are added to an object that is already off.
    GameObject* rig = GameObject::Create(name);
    rig->set_tag("MainCamera");
    rig->SetActive(active);
    rig->AddComponent<engine::Camera>();
    return rig->AddComponent<Rig>();
}

// The character camera's states: walking, strafing, crouching, aiming (standing and crouched) and
// the close view of indoor zones.
std::vector<engine::character::ThirdPersonCameraState> CharacterCameraStates() {
    using State = engine::character::ThirdPersonCameraState;
    // Fields not named in a state keep the defaults of ThirdPersonCameraState. Designated
    // initializers must follow the order in which the struct declares its fields, so a new value
    // has to go in at its proper place.
    State standing{.Name = "Default", .defaultDistance = 3.5f, .maxDistance = 4.5f, .lookPoints = {}};
    State strafing{.Name = "Strafing", .right = 0.5f, .defaultDistance = 2.0f, .lookPoints = {}};
    State crouch{.Name = "Crouch", .defaultDistance = 2.2f, .height = 1.1f, .lookPoints = {}};
    // The aiming states move the camera closer and narrow the view: crouching goes from 2.2 to 1.3
    // in distance with a fov of 50, at the same height of 1.1.
    State crouchAim{.Name = "CrouchAim", .right = 0.5f, .defaultDistance = 1.3f, .height = 1.1f, .fov = 50.0f, .lookPoints = {}};
    State aiming{.Name = "Aiming", .right = 0.5f, .defaultDistance = 1.4f, .height = 1.6f, .fov = 50.0f, .lookPoints = {}};
    // The name has to equal IndoorZone::kCameraState, the string an indoor zone passes to
    // ChangeCameraState.
    State inDoor{.Name = "In-Door", .defaultDistance = 1.6f, .maxDistance = 2.0f, .height = 1.5f, .lookPoints = {}};
    return {standing, strafing, crouch, crouchAim, aiming, inDoor};
}

void WireHealthBar(GameObject* hud) {
    GameObject* object = Object(hud, "CommonUI/PlayerInfoPanel");
    if (!object) return;
    // The panel is off while its fields are filled, so PlayerInfoPanel does not wake half wired.
    // Switching it on below sets only its own state when the HUD above it is still off; it then
    // becomes active together with the HUD.
    object->SetActive(false);
    auto* bar = object->AddComponent<PlayerInfoPanel>();
    bar->HealthBarIcon = At<engine::Image>(object, "HealthBarIcon");
    bar->HealthFill = At<engine::Image>(object, "HealthFill");
    bar->CarHealthIcon = Icon("Hud/CarHealth");
    bar->CharacterHealthIcon = Icon("Hud/CharacterHealth");
    object->SetActive(true);
}

// The ammunition text and the crosshair canvas of the local player's weapon.
void WireShooterHud(GameObject* hud) {
    // The label is the Text on the very object that receives AmmoText, so no further path is
    // needed.
    if (GameObject* ammo = Object(hud, "ShooterBttns/AmmoText")) ammo->AddComponent<AmmoText>()->Label = ammo->GetComponent<engine::Text>();
    if (GameObject* aim = Object(hud, "AimCanvas")) aim->AddComponent<engine::character::ControlAimCanvas>();
}

// Without the Dashboard object no component is added. A missing text or fill inside it leaves just
// that one field null.
void WireDashboard(GameObject* hud) {
    GameObject* object = Object(hud, "CarSharedUI/Dashboard");
    if (!object) return;
    auto* dashboard = object->AddComponent<CarDashboard>();
    dashboard->SpeedTxt = At<engine::Text>(object, "SpeedTxt");
    dashboard->GearTxt = At<engine::Text>(object, "GearTxt");
    dashboard->RpmFill = At<engine::Image>(object, "RpmFill");
    dashboard->NosFill = At<engine::Image>(object, "NosFill");
}

void WireRadio(GameObject* hud, GameObject* notificationHolder) {
    GameObject* object = Object(hud, "CarSharedUI/Radio");
    if (!object) return;
    auto* radio = object->AddComponent<Radio>();
    radio->RadioPanelTrigger = At<engine::Button>(object, "RadioBttn");
    // Looked up as an object first, because the field takes a transform and the panel may be
    // missing.
    GameObject* panel = Object(object, "RadioPanel");
    radio->RadioPanelObject = panel ? panel->transform() : nullptr;
    radio->RadioStateButton = At<engine::Button>(object, "RadioPanel/RadioStateButton");
    radio->NextButton = At<engine::Button>(object, "RadioPanel/NextButton");
    radio->PreviousButton = At<engine::Button>(object, "RadioPanel/PreviousButton");
    radio->SongName = At<engine::Text>(object, "RadioPanel/SongName");
    // The same object as RadioStateButton above: the button takes the press, and this is the image
    // on it.
    radio->PlayButtonImage = At<engine::Image>(object, "RadioPanel/RadioStateButton");
    radio->Play = Icon("Radio/Play");
    radio->Stop = Icon("Radio/Stop");
    // Comes from the caller of BuildGameplayHud, unlike the radio's other objects, which are found
    // in the layout.
    radio->NotificationHolder = notificationHolder;
}

// The name tags over remote players live under one object, behind the controls.
void WireRemotePlayerTags(GameObject* hud, MainUI* ui) {
    GameObject* root = GameObject::Create("RemotePlayers");
    root->AddComponent<engine::RectTransform>();
    root->transform()->SetParent(hud->transform(), false);
    // Siblings are drawn in order, so the first place puts the tags under everything else in the
    // HUD.
    root->transform()->SetAsFirstSibling();
    ui->RemotePlayersUIRoot = root->transform();
    ui->RemotePlayerUIPrefab = engine::Resources::Load<GameObject>("UI/Remote-Player-Tag");
}

// The switcher's button on foot and its slot panel above the whole screen; one slot per weapon
// type, the fists always there.
WeaponSwitcherUI* WireWeaponSwitcher(GameObject* hud) {
    GameObject* object = Object(hud, "CharacterControls/WeaponSwitcher");
    GameObject* panel = Object(hud, "WeaponSwitcherPanel");
    // The component sits on the button's object, but its slots come from the separate panel, so
    // both are required. If either is missing, MainUI gets a null WeaponSwitcherPanel.
    if (!object || !panel) return nullptr;
    auto* switcher = object->AddComponent<WeaponSwitcherUI>();
    switcher->SwitcherBttn = At<engine::Button>(object, "SwitcherBttn");
    switcher->ActiveWeaponIcon = At<engine::Image>(object, "SwitcherBttn/ActiveWeaponIcon");
    switcher->AmmoHolder = Object(object, "AmmoHolder");
    switcher->AmmoAmountTxt = At<engine::Text>(object, "AmmoHolder/AmmoAmountTxt");
    switcher->SlotTitleTxt = At<engine::Text>(object, "SlotTitleTxt");
    switcher->SubSwitcherHolder = Object(object, "SubSwitcherHolder");
    switcher->PreviousBttn = At<engine::Button>(object, "SubSwitcherHolder/PreviousBttn");
    switcher->NextBttn = At<engine::Button>(object, "SubSwitcherHolder/NextBttn");
    switcher->SlotWeaponsCountTxt = At<engine::Text>(object, "SubSwitcherHolder/SlotWeaponsCountTxt");
    switcher->BackBackBttn = At<engine::Button>(panel, "BackBackBttn");
    // The same path as the button before it: one field takes the object's Button, the other its
    // Image.
    switcher->BackBackImg = At<engine::Image>(panel, "BackBackBttn");
    switcher->SwitcherRootRect = At<engine::RectTransform>(panel, "SwitcherRoot");
    switcher->SwitcherRootCanvasGroup = At<engine::CanvasGroup>(panel, "SwitcherRoot");
    struct Kind {
        ::WeaponType type;
        const char* name;
    };
    // The order here is the order of WeaponSlots, and each name is the ending of a slot object's
    // name in the layout.
    constexpr Kind kinds[] = {{::WeaponType::Melee, "Melee"},   {::WeaponType::Pistol, "Pistol"},
                              {::WeaponType::AssaultRifle, "AssaultRifle"}, {::WeaponType::Grenade, "Grenade"},
                              {::WeaponType::Shotgun, "Shotgun"}, {::WeaponType::RocketLauncher, "RocketLauncher"}};
    for (const Kind& kind : kinds) {
        // For Pistol the path is "SwitcherRoot/Slot-Pistol", the label "Slot-Pistol" and the icon
        // path "SwitcherRoot/Slot-Pistol/Icon".
        const std::string path = std::string("SwitcherRoot/Slot-") + kind.name;
        WeaponSlot slot;
        slot.WeaponType = kind.type;
        slot.SlotLabel = std::string("Slot-") + kind.name;
        // Melee is the exception in both flags: it shows no ammunition and may be empty. A pistol
        // slot gets ShowAmmo true and CanBeNone false.
        slot.ShowAmmo = kind.type != ::WeaponType::Melee;
        slot.CanBeNone = kind.type == ::WeaponType::Melee;
        slot.SelectButton = At<engine::Button>(panel, path);
        slot.IconImage = At<engine::Image>(panel, path + "/Icon");
        slot.SelectionIndicator = Object(panel, path + "/SelectionIndicator");
        // The slot is added even if parts of it were not found, so the list has one entry per kind
        // and its order holds.
        switcher->WeaponSlots.push_back(std::move(slot));
    }
    return switcher;
}

}  // namespace

MainUI* BuildGameplayHud(GameObject* notificationHolder) {
    GameObject* hud = engine::UiLayout::Load("Layouts/Gameplay-HUD");
    // Returns before the camera rigs are created, so a failed load leaves no stray cameras behind.
    if (!hud) return nullptr;
    hud->SetActive(false);  // everything is wired before MainUI wakes
    auto* ui = hud->AddComponent<MainUI>();
    // The character's rig starts active and the car's inactive, which matches a player who begins
    // on foot.
    ui->CharacterCamera = CameraRig<engine::character::ThirdPersonCamera>("CharacterCamera", true);
    ui->CharacterCamera->CameraStateList = CharacterCameraStates();
    ui->CarCamera = CameraRig<engine::VDM_Camera>("CarCamera", false);
    ui->CharacterControls = Object(hud, "CharacterControls");
    ui->ShooterBttns = Object(hud, "ShooterBttns");
    ui->CommonUI = Object(hud, "CommonUI");
    ui->CarControls = Object(hud, "CarControls");
    ui->CarSharedUI = Object(hud, "CarSharedUI");
    ui->ChangeCarCameraBttn = At<engine::Button>(hud, "CarSharedUI/ChangeCarCameraBttn");
    ui->EnterCarBttn = Object(hud, "EnterCarBttn");
    ui->ExitCarBttnHolder = Object(hud, "ExitCarBttnHolder");
    ui->ExitCarBttn = Object(hud, "ExitCarBttnHolder/ExitCarBttn");
    ui->CrouchBttn = At<engine::Button>(hud, "CharacterControls/CrouchBttn");
    ui->AimBttn = At<engine::Button>(hud, "ShooterBttns/AimBttn");
    ui->ShootIconImg = At<engine::Image>(hud, "ShooterBttns/ShootBttn/ShootIcon");
    ui->MeleeShootIcon = Icon("Hud/Punch");
    ui->FireShootIcon = Icon("Hud/Fire");
    WireRemotePlayerTags(hud, ui);
    WireHealthBar(hud);
    WireShooterHud(hud);
    WireDashboard(hud);
    WireRadio(hud, notificationHolder);
    // Null when the switcher's button object or its panel is missing from the layout.
    ui->WeaponSwitcherPanel = WireWeaponSwitcher(hud);
    // Wakes MainUI and the components added by the Wire functions, so new wiring belongs above
    // this line.
    hud->SetActive(true);
    return ui;
}

}  // namespace ZQ
