#pragma once
// What a dying character leaves behind: copies of the pickup templates "Pickups/Money" and
// "Pickups/Pistol" at its feet. Without a template registered nothing is left.
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

namespace CityPickups {
inline constexpr const char* MoneyPath = "Pickups/Money";
inline constexpr const char* PistolPath = "Pickups/Pistol";
engine::GameObject* InstantiateCollectableMoney(engine::Vector3 position);
engine::GameObject* InstantiateCollectablePistol(engine::Vector3 position);
}  // namespace CityPickups
