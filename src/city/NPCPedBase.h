#pragma once
// NPCPedBase: the pooled part of every city pedestrian; the pedestrian pool hands these out
// and takes them back when their object is deactivated. Shots reach the pedestrian's health
// through it.
#include "city/MovePath.h"
#include "city/NpcHealth.h"
#include "city/Passersby.h"
#include "core/common/PoolObjectBase.h"
#include "platform/core/Ref.h"
#include "platform/packages/character/Damage.h"

class NPCPedBase : public ZQ::Common::PoolObjectBase, public engine::character::IDamageReceiver {
public:
    engine::Ref<MovePath> Path;
    engine::Ref<Passersby> Passer;
    engine::Ref<NpcHealth> npcHealth;

    void Awake() override;
    void TakeDamage(const engine::character::Damage& damage, bool hitReaction = true) override;
};
