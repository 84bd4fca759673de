/*
 * Swings the door by blending between two angles, with openTime as both the blend factor and the
 * lock before opening.
 */
#include "city/OpenableDoor.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

using namespace engine;

namespace {
constexpr float kLockedUntil = 3.0f;
}

float OpenableDoor::PresentAngle() const { return transform()->localEulerAngles()[static_cast<int>(Angle)]; }

void OpenableDoor::Start() { defaultRotationAngle = currentRotationAngle = PresentAngle(); }

void OpenableDoor::OnCollisionEnter(const Collision& collision) {
    if (collision.collider && collision.collider->CompareTag("Player")) TryOpen();
}

void OpenableDoor::OnTriggerEnter(Collider* other) {
    if (other->CompareTag("Car")) TryOpen();
}

void OpenableDoor::TryOpen() {
    // The open test matters after the swing too: another touch would otherwise restart the clock
    // and replay it.
    if (openTime <= kLockedUntil || open) return;
    open = true;
    currentRotationAngle = PresentAngle();
    openTime = 0.0f;
}

void OpenableDoor::Update() {
    Vector3 angles = transform()->localEulerAngles();
    const float goal = defaultRotationAngle + (open ? doorOpenAngle : 0.0f);
    // With the defaults, 0.25 s after opening the factor is 0.5 and the door stands at 45 degrees
    // from rest; at 0.5 s it is fully open.
    angles[static_cast<int>(Angle)] = Mathf::LerpAngle(currentRotationAngle, goal, openTime);
    transform()->set_localEulerAngles(angles);
    openTime += Time::deltaTime * openSpeed;
}
