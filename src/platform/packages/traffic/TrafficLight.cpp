/*
 * Counts down the current phase and switches to the next, wrapping after the last. Start enters
 * phase 0 and then runs startOffset through the same Advance that Update uses.
 */
#include "platform/packages/traffic/TrafficLight.h"

#include "platform/core/Time.h"

namespace engine {

void TrafficLight::Start() {
    if (phases.empty()) return;
    Enter(0);
    Advance(startOffset);
}

void TrafficLight::Update() { Advance(Time::deltaTime); }

void TrafficLight::Advance(float seconds) {
    if (phases.empty()) return;
    float total = 0.0f;
    for (const TrafficLightPhase& p : phases) total += p.duration > 0.0f ? p.duration : 0.0f;
    // Without a positive duration the loop below would never end.
    if (total <= 0.0f) return;  // no phase lasts: stay where it is
    remaining_ -= seconds;
    while (remaining_ <= 0.0f) {
        // Time overrun is charged to the next phase: -0.5 left before a 10 second phase leaves
        // 9.5.
        const float carried = remaining_;
        Enter((current_ + 1) % static_cast<int>(phases.size()));
        remaining_ += carried;
    }
}

void TrafficLight::Enter(int phase) {
    current_ = phase;
    remaining_ = phases[static_cast<size_t>(phase)].duration;
    for (size_t i = 0; i < phases.size(); ++i)
        if (static_cast<int>(i) != phase)
            for (const Ref<GameObject>& go : phases[i].objects)
                if (go) go->SetActive(false);
    for (const Ref<GameObject>& go : phases[static_cast<size_t>(phase)].objects)
        if (go) go->SetActive(true);
}

}  // namespace engine
