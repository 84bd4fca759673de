#pragma once
// A small trigger on a foot: tells its character's footstep component what the foot stepped on.
#include "platform/core/MonoBehaviour.h"

namespace engine {
class Collider;
}

namespace engine::character {

class FootStep;

class FootStepTrigger : public MonoBehaviour {
public:
    Ref<FootStep> owner;
    Collider* trigger() const;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace engine::character
