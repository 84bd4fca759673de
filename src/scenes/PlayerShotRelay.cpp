/*
 * Looks the broadcaster up afresh at each shot, keeping no reference.
 */
#include "scenes/PlayerShotRelay.h"

#include "city/PlayerBehaviour.h"

namespace ZQ::Scenes {

void PlayerShotRelay::Relay() {
    if (auto* shots = engine::Object::FindObjectOfType<PlayerBehaviour>()) shots->Shoot();
}

}  // namespace ZQ::Scenes
