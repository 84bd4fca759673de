/*
 * Moves its object along its current forward axis by cruiseSpeed times the fixed time step.
 */
#include "platform/packages/crowd/StreetCarDriver.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

void StreetCarDriver::FixedUpdate() {
    Transform* t = transform();
    t->set_position(t->position() + t->forward() * (cruiseSpeed * Time::fixedDeltaTime));
}

}  // namespace engine
