#pragma once
// The character extras of the gameplay scene: the player characters' feet and own sound source,
// and in the district the floors' footstep surfaces, the indoor zones and the breakable props.
#include "platform/core/GameObject.h"

namespace ZQ::Scenes {

// Gives a player character template its foot triggers, footsteps and sound source.
void AddFootsteps(engine::GameObject* character);
// Marks the district's floors with their surfaces and makes its "Extras" work.
void PlaceDistrictExtras(engine::GameObject* district);

}  // namespace ZQ::Scenes
