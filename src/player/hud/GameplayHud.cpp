#include "player/hud/GameplayHud.h"

#include <string>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "player/car/CarDashboard.h"
#include "player/hud/MainUI.h"
#include "player/hud/PlayerInfoPanel.h"
#include "player/hud/Radio.h"

namespace ZQ {
namespace {

using engine::GameObject;

GameObject* Object(GameObject* root, std::string_view path) {
    engine::Transform* t = root->transform()->Find(path);
    if (!t) engine::Debug::LogError("Gameplay HUD: '" + std::string(path) + "' is missing from its layout.");
    return t ? t->gameObject() : nullptr;
}

template <class T>
T* At(GameObject* root, std::string_view path) {
    GameObject* object = Object(root, path);
    return object ? object->GetComponent<T>() : nullptr;
}

engine::Sprite* Icon(const char* key) { return engine::Resources::Load<engine::Sprite>(key); }

// A camera rig: the rig's component on an object with its camera, both of the rig's name.
template <class Rig>
Rig* CameraRig(const char* name, bool active) {
    GameObject* rig = GameObject::Create(name);
    rig->SetActive(active);
    rig->AddComponent<engine::Camera>();
    return rig->AddComponent<Rig>();
}

void WireHealthBar(GameObject* hud) {
    GameObject* object = Object(hud, "CommonUI/PlayerInfoPanel");
    if (!object) return;
    object->SetActive(false);
    auto* bar = object->AddComponent<PlayerInfoPanel>();
    bar->HealthBarIcon = At<engine::Image>(object, "HealthBarIcon");
    bar->HealthFill = At<engine::Image>(object, "HealthFill");
    bar->CarHealthIcon = Icon("Hud/CarHealth");
    bar->CharacterHealthIcon = Icon("Hud/CharacterHealth");
    object->SetActive(true);
}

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
    GameObject* panel = Object(object, "RadioPanel");
    radio->RadioPanelObject = panel ? panel->transform() : nullptr;
    radio->RadioStateButton = At<engine::Button>(object, "RadioPanel/RadioStateButton");
    radio->NextButton = At<engine::Button>(object, "RadioPanel/NextButton");
    radio->PreviousButton = At<engine::Button>(object, "RadioPanel/PreviousButton");
    radio->SongName = At<engine::Text>(object, "RadioPanel/SongName");
    radio->PlayButtonImage = At<engine::Image>(object, "RadioPanel/RadioStateButton");
    radio->Play = Icon("Radio/Play");
    radio->Stop = Icon("Radio/Stop");
    radio->NotificationHolder = notificationHolder;
}

// The name tags over remote players live under one object, behind the controls.
void WireRemotePlayerTags(GameObject* hud, MainUI* ui) {
    GameObject* root = GameObject::Create("RemotePlayers");
    root->AddComponent<engine::RectTransform>();
    root->transform()->SetParent(hud->transform(), false);
    root->transform()->SetAsFirstSibling();
    ui->RemotePlayersUIRoot = root->transform();
    ui->RemotePlayerUIPrefab = engine::Resources::Load<GameObject>("UI/Remote-Player-Tag");
}

}  // namespace

MainUI* BuildGameplayHud(GameObject* notificationHolder) {
    GameObject* hud = engine::UiLayout::Load("Layouts/Gameplay-HUD");
    if (!hud) return nullptr;
    hud->SetActive(false);  // everything is wired before MainUI wakes
    auto* ui = hud->AddComponent<MainUI>();
    ui->CharacterCamera = CameraRig<engine::character::ThirdPersonCamera>("CharacterCamera", true);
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
    WireDashboard(hud);
    WireRadio(hud, notificationHolder);
    hud->SetActive(true);
    return ui;
}

}  // namespace ZQ
