#pragma once
// VDM_SteeringWheel: the on-screen steering wheel. Dragging a finger round its centre turns it
// (clockwise steers right) up to maximumSteeringAngle either way; input is the turn as -1..1.
// Let go (or hidden) it spins back to the centre at resetSpeed.
#include "platform/core/MonoBehaviour.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class VDM_SteeringWheel : public MonoBehaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    float maximumSteeringAngle = 270.0f;  // degrees
    float resetSpeed = 540.0f;            // degrees per second back to the centre
    float wheelAngle = 0.0f;              // degrees, clockwise positive
    bool wheelBeingHeld = false;
    float input = 0.0f;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Update() override;
    void OnDisable() override;

private:
    void Turn(float angle);

    Vector2 lastPointer_;
};

}  // namespace engine
