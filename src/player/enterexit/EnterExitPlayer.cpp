#include "player/enterexit/EnterExitPlayer.h"

#include "core/profile/PlayerDataManager.h"
#include "online/LumenInRoomManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Physics.h"
#include "platform/sdk/Analytics.h"
#include "player/enterexit/EnterExitCar.h"
#include "player/hud/MainUI.h"

namespace {
void ShowEnterButton(MainUI* hud, bool shown) {
    if (hud->EnterCarBttn && hud->EnterCarBttn->activeSelf() != shown) hud->EnterCarBttn->SetActive(shown);
}
}  // namespace

void EnterExitPlayer::Start() {
    if (!CharacterController) CharacterController = GetComponent<ZQ::CharacterController::CharacterController>();
    if (!CharacterController || !CharacterController->IsLocalPlayer()) return;
    if (auto* rooms = ZQ::Lumen::LumenInRoomManager::Instance())
        rooms->PlayerLeft += engine::Bind(this, &EnterExitPlayer::OnPlayerLeft);
}

void EnterExitPlayer::OnPlayerLeft(const engine::NetworkPlayer& player) {
    if (player.ActorNumber != RemotePlayerActorNumber || !CharacterController) return;
    CharacterController->SetActive(true, true, LastRemoteVehiclePosition);
    RemotePlayerActorNumber = -1;
    if (MainUI* hud = MainUI::Instance()) hud->EnableCharacterMode();
}

void EnterExitPlayer::FixedUpdate() {
    if (!CharacterController || !CharacterController->IsLocalPlayer()) return;
    MainUI* hud = MainUI::Instance();
    if (!hud) return;
    if (CharacterController->IsEmoting()) {
        ShowEnterButton(hud, false);
        return;
    }
    engine::RaycastHit hit;
    const engine::Vector3 from = transform()->position() + engine::Vector3::up() * RayHeight;
    EnterExitCar* car = nullptr;
    if (engine::Physics::Raycast(from, transform()->forward(), hit, MaxRayDistance) && hit.collider)
        car = hit.collider->GetComponentInParent<EnterExitCar>();
    ShowEnterButton(hud, car != nullptr);
    if (!car) return;
    const bool pressed =
        engine::Input::GetKeyDown(engine::KeyCode::Return) || engine::TouchControls::GetButton("Get-In");
    if (!pressed || car->IsEnteringCar()) return;
    car->GetInAsync(CharacterController.get(), false);
    ::CarController::LocalPlayerCar = car->CarController;
    const std::string name = car->gameObject()->name();
    engine::Analytics::LogEvent("get_in_car", {{"car_name", name}});
    if (PlayerDataManager::Data && !PlayerDataManager::Data->Progress.FinishedFirstCinematics)
        engine::Analytics::LogEvent("mission_selected_car", {{"car_name", name}});
}
