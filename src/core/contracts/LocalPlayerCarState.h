#pragma once
// The local player's current car as the shell sees it: the player subsystem's car sets it when
// it becomes the local player's car; the handle reads as null once that car is destroyed.
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

struct LocalPlayerCarState {
    static inline engine::Ref<engine::Transform> Car;
};
