#pragma once
// What a scripted run prints of the world beside the screen: where the local player is, on
// foot or in a car, and the parts its look shows.
#include <string>

namespace ZQ::Scenes {

std::string WorldDump();

}  // namespace ZQ::Scenes
