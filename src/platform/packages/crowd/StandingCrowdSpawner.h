#pragma once
// StandingCrowdSpawner: when the scene starts, places count copies of its figure templates
// (chosen at random) in rows on a ring round its position, radius metres out and spacing
// metres apart along the ring, each turned to face lookTarget (the spawner's own position
// when unset), under the spawner.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class StandingCrowdSpawner : public MonoBehaviour {
public:
    std::vector<Ref<GameObject>> figures;
    Ref<Transform> lookTarget;
    int count = 12;
    float radius = 4.0f;
    float spacing = 1.0f;
    float rowSpacing = 0.8f;  // the next ring out when one is full
    bool spawnOnStart = true;

    void Start() override;
    // Places the crowd (once; a second call adds nobody).
    void Spawn();
    const std::vector<Ref<GameObject>>& spawned() const { return spawned_; }

private:
    std::vector<Ref<GameObject>> spawned_;
};

}  // namespace engine
