#pragma once
// The vehicle package's settings shared by every car: how cars behave and how the player
// steers them.
namespace engine {

enum class VehicleBehaviorType { Simulator = 0, Racing = 1, SemiArcade = 2, Drift = 3, Fun = 4, Custom = 5 };

struct VehicleSettings {
    VehicleBehaviorType behaviorType = VehicleBehaviorType::Simulator;
    bool useSteeringWheelForSteering = false;
    bool useAccelerometerForSteering = false;
    float gyroSensitivity = 2.5f;

    static VehicleSettings& Instance();
};

}  // namespace engine
