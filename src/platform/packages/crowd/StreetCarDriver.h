#pragma once
// StreetCarDriver: the driver of a crowd street car. While enabled it keeps the car rolling
// along its own forward direction at cruiseSpeed metres a second, in the physics step.
#include "platform/core/MonoBehaviour.h"

namespace engine {

class StreetCarDriver : public MonoBehaviour {
public:
    float cruiseSpeed = 3.0f;

    void FixedUpdate() override;
};

}  // namespace engine
