#pragma once
// VDM_AIBrakeZone: a trigger volume that caps the speed of the AI drivers inside it.
#include "platform/core/MonoBehaviour.h"

class VDM_AIBrakeZone : public engine::MonoBehaviour {
public:
    float targetSpeed = 50.0f;  // km/h
};
