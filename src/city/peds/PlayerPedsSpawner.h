#pragma once
// The pedestrian spawner that travels with the local player.
#include "platform/core/MonoBehaviour.h"

class PlayerPedsSpawner : public engine::MonoBehaviour {};
