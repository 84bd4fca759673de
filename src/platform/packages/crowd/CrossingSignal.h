#pragma once
// CrossingSignal: marks a pedestrian crossing's collider. Crowd paths leave no walker standing
// on a crossing: they look for this component on what lies under a place.
#include "platform/core/MonoBehaviour.h"

namespace engine {

class CrossingSignal : public MonoBehaviour {};

}  // namespace engine
