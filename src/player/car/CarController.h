#pragma once
// CarController: the game's layer over the vehicle package's car script on every drivable car.
// For the car this client owns it turns the touch controls, tilt and keyboard into the script's
// inputs each frame; for a copy of another player's car it feeds the script the owner's streamed
// inputs and pulls the body towards the owner's streamed pose. It gives the car its look and
// name and lets weapon hits on the body reach the car's damage.
//
// The stream (written by the owner each network tick, read by the copies in the same order):
// canControl (bool); gas, brake, steer, handbrake, boost, clutch, idle (floats); current gear,
// direction (ints); changing gear (bool); position, rotation, velocity.
#include <cstddef>
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetworkStream.h"
#include "platform/net/NetworkView.h"
#include "platform/net/wire/NetValue.h"
#include "platform/packages/vehicle/VDM_CarController.h"
#include "platform/physics/Rigidbody.h"

class CarController : public engine::MonoBehaviour, public engine::NetworkObservable {
public:
    // The local player's current car: the last local car that started, or that the local player
    // began to enter. Kept when the player leaves it.
    static inline engine::Ref<CarController> LocalPlayerCar;

    bool IsLocalPlayer = false;
    engine::Ref<engine::VDM_CarController> CarScript;
    bool IsTrafficCar = false;  // the drivable copy of a stolen traffic car; the theft sets its look
    engine::Ref<engine::Rigidbody> rigid;

    // The owner's last streamed pose and velocity, and when they arrived (copies only).
    engine::Vector3 correctPlayerPos;
    engine::Quaternion correctPlayerRot = engine::Quaternion::identity();
    engine::Vector3 currentVelocity;
    float updateTime = 0.0f;
    // The owner's last streamed inputs.
    float gasInput = 0.0f, brakeInput = 0.0f, steerInput = 0.0f, handbrakeInput = 0.0f, boostInput = 1.0f,
          clutchInput = 0.0f, idleInput = 0.0f;
    int gear = 0;
    int direction = 1;
    bool changingGear = false;

    // Set by the story to hold the local car idle during a cutscene.
    bool OverrideInputs = false;

    // The longest look another player's car may come with; a longer one shows the default look.
    static constexpr std::size_t kMaxLookJson = 8192;

    // Turns the car into a showroom model: no network view, no entry, no controls.
    void DisableCarFunction();

    // The owner writes this car's block of the stream; a copy reads it. A block from anyone but
    // the car's owner, or cut short, changes nothing and is dropped; values that are not finite
    // numbers keep the last good ones.
    void OnNetworkSerializeView(engine::NetworkStream& stream, const engine::NetworkMessageInfo& info) override;
    static constexpr std::size_t StreamLength = 14;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void HoldIdle();
    float SteerInput() const;
    void ApplyLook();

    engine::Ref<engine::NetworkView> view_;
};
