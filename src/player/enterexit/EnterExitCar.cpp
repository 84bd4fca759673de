/*
 * Seats characters in a car and lets them out again, both offline and in an online room.
 * GetInAsync starts an entry, and EntryStep sets up the map, HUD and exit point before reaching
 * GetInRPC, through the network in a room and by a direct call offline. Update watches for the
 * exit press, and GetOut reaches GetOutRPC in the same two ways. Both handlers use seated_, the
 * set of actor numbers inside, to count a player once per ride. The owner's driver, open and seat
 * values reach the other copies through the serialised stream.
 */
#include "player/enterexit/EnterExitCar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/screens/BlackFade.h"
#include "online/LumenInRoomManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Physics.h"
#include "platform/sdk/Analytics.h"
#include "player/car/CarDamageHandler.h"
#include "player/car/OnlineRoom.h"
#include "player/enterexit/EnterExitPlayer.h"
#include "player/hud/MainUI.h"
#include "story/minimap/MiniMap.h"

using engine::GameObject;
using engine::Vector3;
using ZQ::CharacterController::CharacterController;

namespace {
// The statics belong to no single car, so no car's end clears them; the reset hook does. The
// constant exists only for the registration its initialiser performs.
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    EnterExitCar::LocalPlayerCar = nullptr;
    EnterExitCar::currentGetOutPosition = nullptr;
});

// 0 stands for a missing component or view. Offline, a character without a view therefore gives 0
// on both sides of a comparison and still matches as the local player.
int ActorOf(const engine::Component* c) {
    const auto* view = c ? c->GetComponent<engine::NetworkView>() : nullptr;
    return view ? view->OwnerActorNr : 0;
}

bool InOnlineRoom(const engine::Component* c) { return ZQ::InOnlineRoom(c->GetComponent<engine::NetworkView>()); }

// The character of the player with that actor number: in a room the one the room's tracker
// knows, offline the local player's.
CharacterController* CharacterOf(int playerActorNum, bool online) {
    if (online) {
        auto* rooms = ZQ::Lumen::LumenInRoomManager::Instance();
        return rooms ? rooms->GetPlayerCharacter(playerActorNum) : nullptr;
    }
    CharacterController* local = CharacterController::LocalPlayerCharacter.get();
    return local && ActorOf(local) == playerActorNum ? local : nullptr;
}
}  // namespace

void EnterExitCar::Awake() {
    if (!CarController) CarController = GetComponent<::CarController>();
    // A car without an exit point gets one 2 units to its left, parented without keeping the world
    // position so that the offset is relative to the car.
    if (!DriverSeat.GetOutPosition) {
        GameObject* point = GameObject::Create("Get-Out-Position");
        point->transform()->SetParent(transform(), false);
        point->transform()->set_localPosition({-2.0f, 0.0f, 0.0f});
        DriverSeat.GetOutPosition = point->transform();
    }
    if (auto* view = GetComponent<engine::NetworkView>()) {
        // The view serialises only the components it observes, so the car adds itself; the search
        // keeps it from being listed, and streamed, twice.
        bool observed = false;
        for (const auto& c : view->ObservedComponents) observed = observed || c.get() == this;
        if (!observed) view->ObservedComponents.emplace_back(this);
    }
}

int EnterExitCar::OwnerActor() const { return ActorOf(this); }

void EnterExitCar::GetInAsync(CharacterController* playerCharacter, bool isAbandonedCar) {
    if (!IsOpened || isEnteringCar || !playerCharacter) return;
    if (CarController && CarController->CarScript) CarController->CarScript->KillOrStartEngine();
    // Set before the fade starts, so a second request during the fade is turned away at the top.
    isEnteringCar = true;
    engine::Ref<CharacterController> character(playerCharacter);
    if (isAbandonedCar) {
        StartCoroutine(EntryStep(character));
        return;
    }
    // The callback runs later, when the car or the character may be gone. It holds Refs so that
    // both can be tested again: the car here, the character in EntryStep.
    engine::Ref<EnterExitCar> self(this);
    ZQ::Common::BlackFade::QuickFadeInAndOut([self, character] {
        if (self) self->StartCoroutine(self->EntryStep(character));
    });
}

engine::Coroutine EnterExitCar::EntryStep(engine::Ref<CharacterController> character) {
    if (!character) {
        // The character went during the fade: no entry, and the car takes the next one.
        isEnteringCar = false;
        co_return;
    }
    const bool ownCar = CarController && CarController->IsLocalPlayer;
    if (ownCar) {
        LocalPlayerCar = this;
        if (auto* map = Tolvek::MiniMap::MiniMap::Instance()) map->Target = transform();
    }
    if (MainUI* hud = MainUI::Instance()) hud->EnableCarMode(transform(), ownCar);
    currentGetOutPosition = DriverSeat.GetOutPosition;
    auto* view = GetComponent<engine::NetworkView>();
    if (InOnlineRoom(this) && view) {
        view->RPC("GetInRPC", engine::RpcTarget::AllBufferedViaServer,
                  {static_cast<std::int32_t>(ActorOf(character.get()))});
        // GetInRPC does not touch IsDriverIn. The entering client sets it here, without waiting
        // for the call to come back, and only if the character's actor owns the car; other copies
        // get it from the stream.
        if (!IsDriverIn) IsDriverIn = ActorOf(character.get()) == OwnerActor();
    } else {
        IsDriverIn = true;
        GetInRPC(ActorOf(character.get()), ActorOf(character.get()));
    }
    // isEnteringCar stays up for this time, and Update ignores the exit button meanwhile, so the
    // player is not let out again at once.
    co_await engine::WaitForSeconds{EnterExitWaitTime};
    isEnteringCar = false;
}

void EnterExitCar::GetInRPC(int playerActorNum, int senderActor) {
    // Players can seat only themselves. The offline call passes the same number twice and so
    // passes this test.
    if (senderActor != playerActorNum) {
        engine::Debug::LogWarning("[EnterExitCar]::GetInRPC(): actor " + std::to_string(senderActor) +
                                  " cannot seat actor " + std::to_string(playerActorNum) + ", dropped.");
        return;
    }
    CharacterController* local = CharacterController::LocalPlayerCharacter.get();
    const int localActor = ActorOf(local);
    engine::Debug::Log("GetInRPC:: PlayerActorNum = " + std::to_string(playerActorNum) +
                       ", localActor = " + std::to_string(localActor));
    IsLocalPlayerInThisVehicle = playerActorNum == localActor;
    const bool online = InOnlineRoom(this);
    CharacterController* character = CharacterOf(playerActorNum, online);
    // The character is tested first, so a player whose character cannot be found is not recorded
    // as seated. For a number already in the set, insert reports false and a repeated entry
    // neither hides the character nor counts a seat again.
    if (!character || !seated_.insert(playerActorNum).second) return;
    // Offline, the local driver stays visible and is posed on the seat and wheel; in the other
    // cases the character is hidden.
    if (!online && DriverIKInCar.DriverSeat && IsLocalPlayerInThisVehicle)
        character->SetDriverIKState(DriverIKInCar.DriverSeat.get(), DriverIKInCar.DriverLeftHand.get(),
                                    DriverIKInCar.DriverRightHand.get(), transform(), true);
    else
        character->gameObject()->SetActive(false);
    if (auto* player = character->GetComponent<EnterExitPlayer>()) player->RemotePlayerActorNumber = OwnerActor();
    // While the player rides, the remote UI follows the car and reads a fixed 100 as health.
    // GetOutRPC points it back at the character and its real health.
    if (character->RemoteUI)
        character->RemoteUI->SetTarget(transform(), VehicleHeight, ScreenOffset, [] { return 100.0f; });
    ++OccupiedSeats;
}

void EnterExitCar::Update() {
    using engine::Input;
    using engine::TouchControls;
    const bool exitPressed = Input::GetKeyDown(engine::KeyCode::Return) || TouchControls::GetButton("Exit-Car");
    const bool ownCar = CarController && CarController->IsLocalPlayer;
    if (InOnlineRoom(this)) {
        if (ownCar && !isEnteringCar && exitPressed) {
            GetOut();
            isEnteringCar = false;
        }
    } else if (ownCar && IsDriverIn && !isEnteringCar && exitPressed) {
        GetOut();
        isEnteringCar = false;
        engine::Analytics::LogEvent("btn_exit_Car");
    }
    if (CarController && CarController->CarScript) {
        engine::VDM_CarController* script = CarController->CarScript.get();
        script->canControl = IsDriverIn;
        // KillOrStartEngine switches either way, so it is called only when the engine and
        // IsDriverIn disagree. Copies that got IsDriverIn from the stream follow it here too.
        if (IsDriverIn != script->engineRunning) script->KillOrStartEngine();
    }
    // Written every frame so that the stored position keeps up with the moving car.
    if (IsLocalPlayerInThisVehicle && DriverSeat.GetOutPosition)
        if (CharacterController* local = CharacterController::LocalPlayerCharacter.get())
            if (auto* player = local->GetComponent<EnterExitPlayer>())
                player->LastRemoteVehiclePosition = DriverSeat.GetOutPosition->position();
}

// The caller works out the exit position once and sends it, so the other copies need not derive it
// from their own car's place. Without a current exit point the car's position is used. Map and HUD
// belong to this screen alone and are switched outside the call.
void EnterExitCar::GetOut() {
    const Vector3 exit = currentGetOutPosition ? currentGetOutPosition->position() : transform()->position();
    auto* view = GetComponent<engine::NetworkView>();
    if (InOnlineRoom(this) && view)
        view->RPC("GetOutRPC", engine::RpcTarget::AllBuffered, {static_cast<std::int32_t>(OwnerActor()), exit});
    else
        GetOutRPC(OwnerActor(), exit, OwnerActor());
    CharacterController* local = CharacterController::LocalPlayerCharacter.get();
    if (auto* map = Tolvek::MiniMap::MiniMap::Instance()) map->Target = local ? local->transform() : nullptr;
    if (MainUI* hud = MainUI::Instance()) hud->EnableCharacterMode();
}

Vector3 EnterExitCar::ExitPoint(Vector3 exitPosition) const {
    // In a room the sent position is used as it is, so the copies agree; only offline is the side
    // of the car probed.
    if (InOnlineRoom(this) || !DriverSeat.GetOutPosition) return exitPosition;
    engine::Transform* point = DriverSeat.GetOutPosition.get();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform()->position(), -point->right(), hit, 3.0f)) return exitPosition;
    if (hit.collider && hit.collider->gameObject()->name().find("Collider") != std::string::npos) {
        engine::Transform* car = point->parent() ? point->parent() : transform();
        // Something with "Collider" in its name blocks that side, so the exit is mirrored through
        // the parent's origin: local (-2, 0, 0) becomes (2, 0, 0), the other side of the car. All
        // three coordinates are negated, not just x.
        return car->TransformPoint(-point->localPosition());
    }
    return point->position();
}

void EnterExitCar::GetOutRPC(int playerActorNum, Vector3 exitPosition, int senderActor) {
    // Only the car's owner may let someone out; GetOut's direct offline call passes the owner as
    // sender.
    if (senderActor != OwnerActor()) {
        engine::Debug::LogWarning("[EnterExitCar]::GetOutRPC(): actor " + std::to_string(senderActor) +
                                  " does not own this car, dropped.");
        return;
    }
    // Leaving needs the player inside: a repeated or stray exit changes nothing.
    if (!seated_.count(playerActorNum)) return;
    // The position can come from the network. It is tested before the erase, so a NaN or infinite
    // value leaves the player seated and nothing half done.
    if (!std::isfinite(exitPosition.x) || !std::isfinite(exitPosition.y) || !std::isfinite(exitPosition.z)) return;
    seated_.erase(playerActorNum);
    const bool online = InOnlineRoom(this);
    CharacterController* character = CharacterOf(playerActorNum, online);
    if (character) {
        if (!online && DriverIKInCar.DriverSeat) character->SetDriverIKState(nullptr, nullptr, nullptr, nullptr, false);
        character->SetActive(true, true, ExitPoint(exitPosition));
        if (character->RemoteUI) {
            // The UI keeps this callback and may call it after the character is gone; the Ref then
            // tests false and the health reads 0.
            engine::Ref<CharacterController> shown(character);
            character->RemoteUI->SetTarget(
                character->transform(), character->CharacterHeight, character->ScreenOffset,
                [shown] { return shown && shown->TPController ? shown->TPController->currentHealth : 0.0f; });
        }
    }
    if (playerActorNum == OwnerActor()) {
        IsDriverIn = false;
        // Has to run before abandonedCar is cleared below, because it reads that field to find the
        // traffic car.
        if (character) PutBackStolenCar(*character);
    }
    if (character)
        if (auto* player = character->GetComponent<EnterExitPlayer>()) player->abandonedCar = nullptr;
    // The stream can overwrite OccupiedSeats independently of seated_, so the count may already be
    // 0 here; the clamp keeps it from reaching -1.
    OccupiedSeats = std::max(0, OccupiedSeats - 1);
}

// Swaps this car for the traffic car the player took, at the same place and with the same damage.
// It needs a living character and a car that is not burning; otherwise this car stays. The negated
// health comparison also turns away NaN.
void EnterExitCar::PutBackStolenCar(CharacterController& character) {
    auto* player = character.GetComponent<EnterExitPlayer>();
    TrafficCar* traffic = player ? player->abandonedCar.get() : nullptr;
    if (!traffic || !character.TPController || !(character.TPController->currentHealth > 0.0f)) return;
    CarDamageHandler* damage = GetComponentInChildren<CarDamageHandler>();
    if (damage && damage->IsOnFire) return;
    traffic->gameObject()->SetActive(true);
    traffic->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    if (auto* own = traffic->GetComponentInChildren<CarDamageHandler>(); own && damage) {
        // Both health values are copied before UpdateEffect, so the effect is refreshed from the
        // damage taken during the ride.
        own->CurrentHealthPoints = damage->CurrentHealthPoints;
        own->HealthPoints = damage->HealthPoints;
        own->UpdateEffect();
    }
    traffic->SetStopCarState(true);
    traffic->RestWheel();
    traffic->BackToAction = true;
    GameObject::Destroy(gameObject());
}

bool EnterExitCar::OnNetworkCall(std::string_view method, const engine::NetData& args,
                                 const engine::NetworkMessageInfo& info) {
    // The sender comes from the message info, not from the arguments, which gives the handlers
    // something to check the claimed actor against.
    const int sender = info.Sender.ActorNumber;
    const auto* actor = args.empty() ? nullptr : std::get_if<std::int32_t>(&args[0]);
    if (method == "GetInRPC") {
        // A wrong argument count or type skips the handler but still returns true, since the name
        // was recognised; false is left for unknown names.
        if (actor && args.size() == 1) GetInRPC(*actor, sender);
        return true;
    }
    if (method == "GetOutRPC") {
        const auto* exit = args.size() == 2 ? std::get_if<Vector3>(&args[1]) : nullptr;
        if (actor && exit) GetOutRPC(*actor, *exit, sender);
        return true;
    }
    return false;
}

void EnterExitCar::OnNetworkSerializeView(engine::NetworkStream& stream, const engine::NetworkMessageInfo& info) {
    if (stream.IsWriting()) {
        // The order and types here must match the reads below: driver, opened, then seats as a
        // 32-bit integer.
        stream.SendNext(IsDriverIn);
        stream.SendNext(IsOpened);
        stream.SendNext(static_cast<std::int32_t>(OccupiedSeats));
        return;
    }
    const bool driverIn = stream.ReceiveNext(false);
    const bool opened = stream.ReceiveNext(false);
    // The default of -1 makes a missing seat count fail the test below. The values go into locals
    // first, so a dropped stream changes none of the fields.
    const std::int32_t seats = stream.ReceiveNext(std::int32_t{-1});
    if (info.Sender.ActorNumber != OwnerActor() || stream.Failed() || seats < 0) {
        engine::Debug::LogWarning("[EnterExitCar]: a seat stream for " + gameObject()->name() + " from actor " +
                                  std::to_string(info.Sender.ActorNumber) + " was dropped.");
        return;
    }
    IsDriverIn = driverIn;
    IsOpened = opened;
    OccupiedSeats = seats;
}
