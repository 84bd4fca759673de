#pragma once
// The scene's binding of the player's shots: every firearm template carries one, bound to its
// weapon's onShot, and hands each shot to the scene's shot broadcaster, so pedestrians within
// range of the player flee. A scene without a broadcaster hears nothing.
#include "platform/core/MonoBehaviour.h"

namespace ZQ::Scenes {

class PlayerShotRelay : public engine::MonoBehaviour {
public:
    void Relay();
};

}  // namespace ZQ::Scenes
