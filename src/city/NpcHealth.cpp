#include "city/NpcHealth.h"

#include <algorithm>

#include "city/CrimeManager.h"
#include "core/contracts/GameLoaderState.h"
#include "platform/sdk/Analytics.h"

void NpcHealth::Awake() {
    health = MaxHealth;
    armor = MaxArmor;
}

void NpcHealth::TakeDamage(const engine::character::Damage& damage) {
    if (Dead) return;
    health -= DamageAfterBlock(damage.damageValue);
    if (health > 0) return;
    Die();
    Dead = true;
}

int NpcHealth::DamageAfterBlock(int damageValue) {
    if (armor <= 0) return damageValue;
    const int blocked = std::clamp(armor, 0, damageValue);
    armor -= 1;
    return damageValue - blocked;
}

void NpcHealth::Die() {
    if (ZQ::GameLoaderState::StartWithCinematics || npcType != NpcType::Police) return;
    if (auto* manager = Tolvek::PoliceSystem::CrimeManager::Instance()) manager->CommittedACrime("ShotOrKilledPolice");
    engine::Analytics::LogEvent("killed_police_officer");
}
