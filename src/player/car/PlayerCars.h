#pragma once
// The drivable car templates, one per catalogue car ("Cars/Car-01" .. "Cars/Car-05"). Each car
// faces +z with its origin on the ground between the axles, and holds, as named children:
//   "Body" (the box collider that weapon hits land on), "Wheel-FL", "Wheel-FR", "Wheel-RL",
//   "Wheel-RR" (wheel colliders), "Seats" with "Driver-Seat" (and in it "Driver-Left-Hand",
//   "Driver-Right-Hand") and "Passenger-Seat", "Get-Out-Position" (the driver's side, left) and
//   "Passenger-Get-Out-Position", "Doors" with "Door-Left" and "Door-Right", and "Damage" (the
//   damage handler with "Smoke", "Fire", "Destroyed-Car" and the "Explosion" effect template).
// The root carries the rigid body, the network view, the vehicle package's car script, the
// CarController, the look (CarCustomization) and the damage listener.
#include <string>
#include <vector>

namespace ZQ {

struct PlayerCarModel {
    std::string Id;                               // catalogue id
    std::string Path;                             // template path
    float Mass;                                   // kg
    float Torque;                                 // engine's peak, N m
    float MaxSpeed;                               // km/h
    float Width, Length, WheelBase, WheelRadius;  // m
};

// The models of the catalogue's cars, in catalogue order.
const std::vector<PlayerCarModel>& PlayerCarModels();
// Registers every drivable car template.
void RegisterPlayerCars();

}  // namespace ZQ
