/*
 * Turns pointer drags around an on-screen wheel into a steering input. Drags add small turns to
 * wheelAngle, and Update winds it back to the centre once the wheel is released. All changes pass
 * through Turn, which keeps the angle, the input and the drawn rotation in agreement.
 */
#include "platform/packages/vehicle/VDM_SteeringWheel.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {
namespace {

// The wheel's centre on screen; its own object's position when it has no rectangle.
Vector2 Centre(const Transform* t) {
    if (const auto* rect = dynamic_cast<const RectTransform*>(t)) return RectTransformUtility::ScreenCenter(rect);
    return Vector2(t->position().x, t->position().y);
}

float ScreenAngle(Vector2 from, Vector2 point) {
    const Vector2 d = point - from;
    return std::atan2(d.y, d.x) * Mathf::Rad2Deg;
}

}  // namespace

void VDM_SteeringWheel::OnPointerDown(PointerEventData& eventData) {
    wheelBeingHeld = true;
    // Only movement after this point counts, so grabbing the wheel anywhere does not make it jump.
    lastPointer_ = eventData.position;
}

void VDM_SteeringWheel::OnDrag(PointerEventData& eventData) {
    if (!wheelBeingHeld) return;
    const Vector2 centre = Centre(transform());
    // Screen y points up, so a clockwise drag lowers the angle.
    const float turned = Mathf::DeltaAngle(ScreenAngle(centre, lastPointer_), ScreenAngle(centre, eventData.position));
    // Measuring from event to event lets the wheel turn past half a circle; a step from 179 to
    // -179 degrees counts as 2, not 358.
    lastPointer_ = eventData.position;
    // Dragging from 90 to 60 degrees gives -30, so wheelAngle rises by 30.
    if (std::isfinite(turned)) Turn(wheelAngle - turned);
}

void VDM_SteeringWheel::OnPointerUp(PointerEventData&) { wheelBeingHeld = false; }

void VDM_SteeringWheel::Update() {
    if (!wheelBeingHeld) Turn(Mathf::MoveTowards(wheelAngle, 0.0f, resetSpeed * Time::deltaTime));
}

void VDM_SteeringWheel::OnDisable() {
    // Updates stop while disabled, so the wheel is released and centred here; otherwise the last
    // input would stay in force.
    wheelBeingHeld = false;
    Turn(0.0f);
}

void VDM_SteeringWheel::Turn(float angle) {
    wheelAngle = Mathf::Clamp(angle, -maximumSteeringAngle, maximumSteeringAngle);
    // A maximum of 0 gives no input instead of a division by zero.
    input = maximumSteeringAngle > 0.0f ? wheelAngle / maximumSteeringAngle : 0.0f;
    // Positive z rotation is counter-clockwise on screen, hence the minus sign.
    transform()->set_localRotation(Quaternion::Euler(0.0f, 0.0f, -wheelAngle));
}

}  // namespace engine
