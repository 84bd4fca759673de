/*
 * Looks up its sibling components once on waking and forwards damage to the health component,
 * dropping it when there is none.
 */
#include "city/NPCPedBase.h"

#include "city/MovePath.h"
#include "city/NpcHealth.h"
#include "city/Passersby.h"

void NPCPedBase::Awake() {
    Path = GetComponent<MovePath>();
    Passer = GetComponent<Passersby>();
    npcHealth = GetComponent<NpcHealth>();
}

void NPCPedBase::TakeDamage(const engine::character::Damage& damage, bool /*hitReaction*/) {
    if (npcHealth) npcHealth->TakeDamage(damage);
}
