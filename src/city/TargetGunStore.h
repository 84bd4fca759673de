#pragma once
// TargetGunStore: a shooting target that is knocked over when hit: its rigid body stops being
// kinematic and is pushed along the target's own forward by a fifth of the damage, wherever the
// shot came from.
#include "platform/core/MonoBehaviour.h"
#include "platform/packages/character/Damage.h"

class TargetGunStore : public engine::MonoBehaviour, public engine::character::IDamageReceiver {
public:
    void TakeDamage(const engine::character::Damage& damage, bool hitReaction = true) override;
};
