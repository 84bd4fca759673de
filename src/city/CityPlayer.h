#pragma once
// Where the local player is, as the city sees it: the car it drives, else its character.
#include "platform/core/Transform.h"

namespace CityPlayer {
// The local player's car while it drives one, else its character; null without a player.
engine::Transform* Current();
// Metres from the local player to at; infinitely far without a player.
float DistanceFrom(const engine::Transform& at);
}  // namespace CityPlayer
