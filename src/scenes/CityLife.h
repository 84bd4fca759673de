#pragma once
// The living city of free play: the traffic car templates ("Traffic/Car-01" .. one per
// catalogue car, each stolen as its drivable twin), the pedestrian templates and their pool,
// the spawning triggers over the district's four quarters with their crossings, the crime
// manager and the shot broadcaster where the scene has none yet, and the pickups dead
// characters leave.
#include "platform/core/GameObject.h"

namespace ZQ::Scenes {

// Registers the traffic and pickup templates.
void RegisterCityLifeTemplates();
// Places traffic on every lane start of the district and the pedestrians' pool and triggers.
void BuildCityLife(engine::GameObject* district);

}  // namespace ZQ::Scenes
