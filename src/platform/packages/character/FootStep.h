#pragma once
// Footsteps: the character's two foot triggers; each step onto a collider raises onStep with the
// foot and the collider stepped on (the game picks the sound by the surface).
#include "platform/core/Action.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/packages/character/FootStepTrigger.h"

namespace engine::character {

class FootStep : public MonoBehaviour {
public:
    Ref<FootStepTrigger> leftFootTrigger;
    Ref<FootStepTrigger> rightFootTrigger;
    Event<FootStepTrigger*, Collider*> onStep;

    void Start() override { Init(); }
    // Makes both foot colliders triggers that ignore each other and the character's own colliders.
    void Init();
    void StepOnSurface(FootStepTrigger* foot, Collider* ground) { onStep.Invoke(foot, ground); }
};

}  // namespace engine::character
