#pragma once
// A sphere on a fist or a blade that hits fighters while the attack window is open.
#include "platform/core/MonoBehaviour.h"

namespace engine::character {

class HitBox : public MonoBehaviour {
public:
    float radius = 0.2f;
    int damagePercentage = 100;
};

}  // namespace engine::character
