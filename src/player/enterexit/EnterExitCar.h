#pragma once
// A drivable car's seats and driver, and getting in and out: the entry inside a quick black
// fade, the seated or hidden driver, the exit at the get-out point (or mirrored through the car
// when that side is walled off), engine and control following whether a driver sits in.
//
// Remote calls carry the sender's actor number, which the room stamps: "GetInRPC" counts only
// from the actor it names, "GetOutRPC" and the car's stream only from the car's owner.
#include <cstddef>
#include <set>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetworkStream.h"
#include "platform/net/NetworkView.h"
#include "platform/net/wire/NetValue.h"
#include "player/car/CarController.h"
#include "player/car/ICarExit.h"
#include "player/character/CharacterController.h"

class EnterExitCar : public engine::MonoBehaviour,
                     public ICarExit,
                     public engine::NetworkCallReceiver,
                     public engine::NetworkObservable {
public:
    struct CarSeat {
        engine::Ref<engine::Transform> GetOutPosition;
        bool IsOccupied = false;
    };
    struct DriverIK {
        engine::Ref<engine::Transform> DriverSeat;
        engine::Ref<engine::Transform> DriverLeftHand;
        engine::Ref<engine::Transform> DriverRightHand;
    };

    // The car the local player last entered as its owner.
    static inline engine::Ref<EnterExitCar> LocalPlayerCar;
    // The get-out point of the car most recently entered on this client.
    static inline engine::Ref<engine::Transform> currentGetOutPosition;

    float EnterExitWaitTime = 1.0f;
    float VehicleHeight = 2.0f;
    engine::Vector3 ScreenOffset{0.0f, 35.0f, 0.0f};
    CarSeat DriverSeat;
    std::vector<CarSeat> CarSeats;
    DriverIK DriverIKInCar;
    engine::Ref<::CarController> CarController;
    int OccupiedSeats = 0;
    bool IsOpened = true;
    bool IsDriverIn = false;
    bool IsLocalPlayerInThisVehicle = false;

    bool IsEnteringCar() const { return isEnteringCar; }

    void Awake() override;
    void Update() override;
    // The entry's routine ends with the car: a car switched off and on again takes new entries.
    void OnDisable() override { isEnteringCar = false; }

    // Starts an entry; ignored while the car is closed or an entry runs.
    void GetInAsync(ZQ::CharacterController::CharacterController* playerCharacter, bool isAbandonedCar);
    // Starts the exit of the local player from this car.
    void GetOut() override;

    void GetInRPC(int playerActorNum, int senderActor);
    // The room's delivery of "GetInRPC" and "GetOutRPC", with the sender the server stamped.
    bool OnNetworkCall(std::string_view method, const engine::NetData& args,
                       const engine::NetworkMessageInfo& info) override;
    void GetOutRPC(int playerActorNum, engine::Vector3 exitPosition, int senderActor);

    // The car's seat stream: IsDriverIn, IsOpened, OccupiedSeats. A block from anyone but the
    // car's owner, cut short or with a negative count changes nothing.
    void OnNetworkSerializeView(engine::NetworkStream& stream, const engine::NetworkMessageInfo& info) override;

private:
    engine::Coroutine EntryStep(engine::Ref<ZQ::CharacterController::CharacterController> character);
    int OwnerActor() const;
    engine::Vector3 ExitPoint(engine::Vector3 exitPosition) const;
    // The owner left: the traffic car it stole comes back in this copy's place, stopped and
    // with its damage, and the copy goes; not while the copy burns or the player is dead.
    void PutBackStolenCar(ZQ::CharacterController::CharacterController& character);

    bool isEnteringCar = false;
    // The actors this client has seen get in and not yet out: leaving needs one of them.
    std::set<int> seated_;
};
