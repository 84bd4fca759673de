#pragma once
// Stands in for the gameplay scene's start until the gameplay itself is built: on arrival it
// hides the loading overlays, lifts the black and allows back presses again.
#include "platform/core/MonoBehaviour.h"

namespace ZQ::Scenes {

class GameplayPlaceholder : public engine::MonoBehaviour {
public:
    void Start() override;
};

}  // namespace ZQ::Scenes
