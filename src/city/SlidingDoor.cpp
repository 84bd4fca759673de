/*
 * Entering cars only set a flag; Update does all the moving, easing the body toward a goal worked
 * out each frame from the rest position that Start stored.
 */
#include "city/SlidingDoor.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

using namespace engine;

namespace {
constexpr float kStayOpenSeconds = 4.0f;
}

void SlidingDoor::Start() {
    if (doorBody) defaultDoorPosition = doorBody->localPosition();
}

void SlidingDoor::OnTriggerEnter(Collider* other) {
    if (!open && other->CompareTag("Car")) open = true;
}

void SlidingDoor::Update() {
    if (!doorBody) return;
    if (openTime > kStayOpenSeconds && open) {
        open = false;
        openTime = 0.0f;
    }
    const int axis = static_cast<int>(direction);
    Vector3 position = doorBody->localPosition();
    const float goal = defaultDoorPosition[axis] + (open ? openDistance : 0.0f);
    // Each frame covers part of the gap that is left: at speed 2 and a 0.02 s frame that is 4%, so
    // the door slows as it nears the goal.
    position[axis] = Mathf::Lerp(position[axis], goal, Time::deltaTime * openSpeed);
    doorBody->set_localPosition(position);
    if (open) openTime += Time::deltaTime;
}
