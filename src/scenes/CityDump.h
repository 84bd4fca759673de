#pragma once
// What a scripted run prints of the city beside the screen: the traffic (driving, stuck for
// more than 10 s, stopped after a theft, hidden while stolen), the pedestrians out of the pool
// (walking, fleeing, dead), the pickups lying about and the player's crime points.
#include <string>

namespace ZQ::Scenes {

std::string CityDump();

}  // namespace ZQ::Scenes
