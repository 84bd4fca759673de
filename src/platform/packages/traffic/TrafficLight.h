#pragma once
// TrafficLight: cycles through its phases for ever. The objects of the current phase are shown
// and those of the other phases hidden: the lamps, and the stop objects whose colliders make
// cars brake before the line. startOffset seconds into the cycle at the start lets the lights
// of one crossing run out of step.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {

struct TrafficLightPhase {
    std::string name;
    float duration = 10.0f;
    std::vector<Ref<GameObject>> objects;
};

class TrafficLight : public MonoBehaviour {
public:
    std::vector<TrafficLightPhase> phases;
    float startOffset = 0.0f;

    void Start() override;
    void Update() override;

    int currentPhase() const { return current_; }
    // Seconds left in the current phase.
    float remaining() const { return remaining_; }

private:
    void Enter(int phase);
    void Advance(float seconds);

    int current_ = 0;
    float remaining_ = 0.0f;
};

}  // namespace engine
