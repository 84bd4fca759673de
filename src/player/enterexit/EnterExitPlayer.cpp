/*
 * The local player's side of getting into cars. FixedUpdate casts a short ray ahead, sets the
 * enter button from what it hits, and on a press either hands a drivable car to its own GetInAsync
 * or runs StealCar inside a screen fade. StealCar swaps the hidden traffic car for a drivable
 * copy, which then goes through the same GetInAsync. Both paths set the shared
 * CarController::LocalPlayerCar, and isEnteringCar covers the time from the press to the end of
 * the theft. OnPlayerLeft works apart from this, from the room's event.
 */
#include "player/enterexit/EnterExitPlayer.h"

#include "carcustom/CarCustomization.h"
#include "shops/achievements/AchievementsRuntime.h"
#include "core/data/CarDefaultCustomData.h"
#include "core/profile/ColorUtils.h"
#include "core/profile/PlayerDataManager.h"
#include "core/screens/BlackFade.h"
#include "online/LumenInRoomManager.h"
#include "player/car/CarDamageHandler.h"
#include "player/car/CarDamageListener.h"
#include "player/hud/PlayerInfoPanel.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Physics.h"
#include "platform/sdk/Analytics.h"
#include "player/enterexit/EnterExitCar.h"
#include "player/hud/MainUI.h"

namespace {
void ShowEnterButton(MainUI* hud, bool shown) {
    // FixedUpdate calls this on every physics step, so SetActive runs only when the state really
    // changes.
    if (hud->EnterCarBttn && hud->EnterCarBttn->activeSelf() != shown) hud->EnterCarBttn->SetActive(shown);
}
}  // namespace

// A controller that is already assigned is kept. Remote characters return before the subscription,
// so only the local player's component reacts to PlayerLeft.
void EnterExitPlayer::Start() {
    if (!CharacterController) CharacterController = GetComponent<ZQ::CharacterController::CharacterController>();
    if (!CharacterController || !CharacterController->IsLocalPlayer()) return;
    if (auto* rooms = ZQ::Lumen::LumenInRoomManager::Instance())
        rooms->PlayerLeft += engine::Bind(this, &EnterExitPlayer::OnPlayerLeft);
}

void EnterExitPlayer::OnPlayerLeft(const engine::NetworkPlayer& player) {
    // RemotePlayerActorNumber is -1 while no ride is recorded. It goes back to -1 below, so the
    // same departure can't be handled twice.
    if (player.ActorNumber != RemotePlayerActorNumber || !CharacterController) return;
    CharacterController->SetActive(true, true, LastRemoteVehiclePosition);
    RemotePlayerActorNumber = -1;
    if (MainUI* hud = MainUI::Instance()) hud->EnableCharacterMode();
}

void EnterExitPlayer::FixedUpdate() {
    if (!CharacterController || !CharacterController->IsLocalPlayer()) return;
    MainUI* hud = MainUI::Instance();
    if (!hud) return;
    // Returning before the ray also blocks the key and the touch button, so no entry starts during
    // an emote.
    if (CharacterController->IsEmoting()) {
        ShowEnterButton(hud, false);
        return;
    }
    engine::RaycastHit hit;
    const engine::Vector3 from = transform()->position() + engine::Vector3::up() * RayHeight;
    EnterExitCar* car = nullptr;
    TrafficCar* traffic = nullptr;
    if (engine::Physics::Raycast(from, transform()->forward(), hit, MaxRayDistance) && hit.collider) {
        // The collider may sit on a child part, so the search goes up through the parents. A
        // drivable car takes precedence, and the traffic car is looked up only without one.
        car = hit.collider->GetComponentInParent<EnterExitCar>();
        if (!car) traffic = hit.collider->GetComponentInParent<TrafficCar>();
    }
    ShowEnterButton(hud, car != nullptr || (traffic && traffic->canEnterCar));
    if (!car && !traffic) return;
    const bool pressed =
        engine::Input::GetKeyDown(engine::KeyCode::Return) || engine::TouchControls::GetButton("Get-In");
    // While a theft waits in its fade, further presses are dropped, for drivable cars as well.
    if (!pressed || isEnteringCar) return;
    if (traffic) {
        if (!traffic->canEnterCar) return;
        isEnteringCar = true;
        // The fade runs its callback later, when either object may be gone, so both are held by
        // Ref and tested there. If only the traffic car is gone, nothing is stolen but the flag is
        // still cleared, so the player can try again.
        engine::Ref<EnterExitPlayer> self(this);
        engine::Ref<TrafficCar> target(traffic);
        ZQ::Common::BlackFade::QuickFadeInAndOut([self, target] {
            if (!self) return;
            if (target) self->StealCar(target.get());
            self->isEnteringCar = false;
        });
        return;
    }
    // GetInAsync would ignore a second entry by itself, but the lines after it would still run and
    // log the event again.
    if (car->IsEnteringCar()) return;
    car->GetInAsync(CharacterController.get(), false);
    ::CarController::LocalPlayerCar = car->CarController;
    const std::string name = car->gameObject()->name();
    engine::Analytics::LogEvent("get_in_car", {{"car_name", name}});
    if (PlayerDataManager::Data && !PlayerDataManager::Data->Progress.FinishedFirstCinematics)
        engine::Analytics::LogEvent("mission_selected_car", {{"car_name", name}});
}

namespace {
// Prefers the handler the listener names and searches the children only when there is no listener
// or its handler is unset.
CarDamageHandler* DamageOf(engine::Component* car) {
    if (auto* listener = car->GetComponent<CarDamageListener>(); listener && listener->DamageHandler)
        return listener->DamageHandler.get();
    return car->GetComponentInChildren<CarDamageHandler>(true);
}
}  // namespace

void EnterExitPlayer::StealCar(TrafficCar* trafficCar) {
    // The checks come before any change, so a traffic car without a drivable prefab stays visible
    // and in place.
    if (!trafficCar || !trafficCar->VDM_Car || !CharacterController) return;
    engine::Transform* at = trafficCar->transform();
    engine::GameObject* copy = engine::Object::Instantiate(trafficCar->VDM_Car.get(), at->position(), at->rotation());
    // The original is hidden rather than destroyed, and this reference keeps it reachable after
    // the theft.
    abandonedCar = trafficCar;
    trafficCar->gameObject()->SetActive(false);
    auto* enter = copy->GetComponent<EnterExitCar>();
    auto* controller = copy->GetComponent<::CarController>();
    if (enter) enter->GetInAsync(CharacterController.get(), false);
    if (controller) {
        ::CarController::LocalPlayerCar = controller;
        controller->IsTrafficCar = true;
    }
    // The object's name serves as the analytics id unless the copy has a CarCustomization to
    // supply its CarId.
    std::string carId = copy->name();
    if (auto* look = copy->GetComponent<ZQ::CarCustomization::CarCustomization>()) {
        carId = look->CarId;
        auto data = CarDefaultCustomData::GetCustomData(look->CarId);
        // A look without a body colour gets one, so the traffic car's paint always shows.
        if (data->BodyPaint.empty()) data->BodyPaint.push_back(ZQ::CarCustomization::PaintData::GetDefault());
        if (trafficCar->MainBodyMat) data->BodyPaint[0].PaintColor = ZQ::CarCustomization::ColorUtils::ToHex(trafficCar->MainBodyMat->color());
        look->ApplySaveData(data);
    }
    CarDamageHandler* copyDamage = DamageOf(copy->transform());
    if (copyDamage && copy->GetComponent<CarDamageListener>())
        if (PlayerInfoPanel* bar = PlayerInfoPanel::Instance) {
            engine::Ref<CarDamageHandler> handler(copyDamage);
            // The bar gets a function, not a number, so it can read the current health whenever it
            // needs it. The function gives 0 once the handler is gone.
            bar->SetHealth([handler] { return handler ? static_cast<float>(handler->CurrentHealthPoints) : 0.0f; },
                           copyDamage->HealthPoints, true);
        }
    if (CarDamageHandler* own = DamageOf(trafficCar); own && copyDamage) {
        // Both values are carried over, so a car at 40 of 100 gives a copy at 40 of 100.
        // UpdateEffect comes last because it has to see the new numbers.
        copyDamage->CurrentHealthPoints = own->CurrentHealthPoints;
        copyDamage->HealthPoints = own->HealthPoints;
        copyDamage->UpdateEffect();
    }
    engine::Analytics::LogEvent("get_in_traffic_car", {{"car_name", carId}});
    AchievementsRuntime::Increment("steal_traffic_car", 1);
}
