#pragma once
// What a dump of the gameplay scene shows of the police and the race: the wanted level and the
// stars shown, the player's health, the pool, each police car sent with its state, the officers
// on foot, the busted meter and the race driver.
#include <string>

namespace ZQ::Scenes {

std::string PoliceDump();

}  // namespace ZQ::Scenes
