#pragma once
// What a scripted run prints of the city beside the screen: the traffic (driving, stuck for
// more than 10 s, stopped after a theft, hidden while stolen), the pedestrians out of the pool
// (walking, fleeing, dead) each with its place in the pool, look, place and the animation it
// plays, the player's
// crime points and the pickups lying about with their places.
#include <string>

namespace ZQ::Scenes {

std::string CityDump();

}  // namespace ZQ::Scenes
