#pragma once
// The gameplay screen's HUD: builds "Layouts/Gameplay-HUD" with its two camera rigs and wires
// MainUI (the mode groups, the enter and exit buttons), the health bar, the car dashboard and
// the radio panel. The gameplay scene calls it once while it builds; the radio hides
// notificationHolder while its panel is open.
#include "platform/core/GameObject.h"

class MainUI;

namespace ZQ {

MainUI* BuildGameplayHud(engine::GameObject* notificationHolder);

}  // namespace ZQ
