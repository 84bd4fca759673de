#pragma once
// On each player character: the local player's probe for a car in front of it, which shows the
// HUD's enter button and starts the entry on the enter key or the "Get-In" touch button. A
// traffic car is stolen: hidden, and a drivable copy of it in its colour and with its damage
// taken in its place. In a room a passenger is put back on foot when the owner of the car it
// rides in leaves.
#include "city/traffic/TrafficCar.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetworkRoom.h"
#include "player/character/CharacterController.h"

class EnterExitPlayer : public engine::MonoBehaviour {
public:
    float MaxRayDistance = 2.0f;
    float RayHeight = 1.0f;
    engine::Ref<ZQ::CharacterController::CharacterController> CharacterController;
    // The traffic car hidden while the player drives its drivable copy.
    engine::Ref<TrafficCar> abandonedCar;
    int RemotePlayerActorNumber = -1;
    engine::Vector3 LastRemoteVehiclePosition;

    void Start() override;
    void FixedUpdate() override;

    // Whether a traffic-car theft runs.
    bool IsStealingCar() const { return isEnteringCar; }
    // The theft itself (inside the quick fade): the drivable copy in the traffic car's place.
    void StealCar(TrafficCar* trafficCar);

private:
    bool isEnteringCar = false;
    void OnPlayerLeft(const engine::NetworkPlayer& player);
};
