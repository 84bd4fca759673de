#pragma once
// NpcHealth: health and armour of a non-player character (pedestrians, police officers on foot,
// gang members). A hit is first blocked by the armour, which wears down by one per hit; the hit
// that takes the health to 0 kills, and killing a police officer outside the story is a crime.
#include "platform/core/MonoBehaviour.h"
#include "platform/packages/character/Damage.h"

enum class NpcType { Civilian = 0, Police = 1, GangMember = 2 };

class NpcHealth : public engine::MonoBehaviour {
public:
    int MaxHealth = 100;
    int MaxArmor = 100;
    bool Dead = false;
    NpcType npcType = NpcType::Civilian;
    int health = 100;
    int armor = 100;

    void TakeDamage(const engine::character::Damage& damage);
    int DamageAfterBlock(int damageValue);
    void Die();

    void Awake() override;
};
