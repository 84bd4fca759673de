#pragma once
// A small trigger on a foot: tells its character's footstep component what the foot stepped on.
// It stands in for the walk animation's foot: as the character walks it lifts the foot off the
// ground and sets it down again once a stride (strideLength metres walked), so each stride the
// foot enters the surface under it anew. The right foot is half a stride behind the left.
#include "platform/core/MonoBehaviour.h"
#include "platform/math/Vector3.h"

namespace engine {
class Collider;
}

namespace engine::character {

class FootStep;

class FootStepTrigger : public MonoBehaviour {
public:
    Ref<FootStep> owner;
    float strideLength = 0.8f;
    float liftHeight = 0.2f;
    float strideOffset = 0.0f;  // fraction of a stride

    Collider* trigger() const;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;

private:
    Vector3 restPosition_;
    Vector3 lastRootPosition_;
    float walked_ = 0.0f;
};

}  // namespace engine::character
