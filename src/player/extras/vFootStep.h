#pragma once
// The character's footsteps: the package's foot triggers, heard only on the local player. A foot
// that steps onto a collider with a vFootStepHandler plays that surface's next step sound on the
// local character's own sound source; any other collider is silent. A remote character's feet
// and this component are removed when it starts.
#include "platform/core/MonoBehaviour.h"
#include "platform/packages/character/FootStep.h"

class vFootStep : public engine::character::FootStep {
public:
    static constexpr float kStepVolume = 0.3f;

    void Start() override;

private:
    void PlayStep(engine::character::FootStepTrigger* foot, engine::Collider* ground);
};
