#pragma once
// On each player character: the local player's probe for a car in front of it, which shows the
// HUD's enter button and starts the entry on the enter key or the "Get-In" touch button. In a
// room a passenger is put back on foot when the owner of the car it rides in leaves.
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
    int RemotePlayerActorNumber = -1;
    engine::Vector3 LastRemoteVehiclePosition;

    void Start() override;
    void FixedUpdate() override;

private:
    void OnPlayerLeft(const engine::NetworkPlayer& player);
};
