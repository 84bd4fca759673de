#pragma once
// A melee weapon: attack and defence ids, move set, stamina cost and recovery delay, its hit
// boxes and damage, its defence (rate, range, recoil, whether it breaks attacks), and the model's
// pose for characters without the swapped left-hand pose.
#include <vector>

#include "platform/packages/character/Damage.h"
#include "platform/packages/character/EquipmentBase.h"
#include "platform/packages/character/HitBox.h"

namespace engine::character {

enum class MeleeType { OnlyAttack, OnlyDefense, AttackAndDefense };

class MeleeWeapon : public EquipmentBase {
public:
    MeleeType meleeType = MeleeType::OnlyAttack;
    character::Damage damage;
    int attackID = 0;
    int defenseID = 0;
    float movesetID = 0.0f;
    float staminaCost = 10.0f;
    float staminaRecoveryDelay = 1.0f;
    float defenseRate = 50.0f;   // percent of the damage kept off while blocking
    float defenseRange = 90.0f;  // degrees in front from which attacks are blocked
    bool breakAttack = false;
    int recoilID = 0;
    int defenseRecoilID = 0;
    std::vector<Ref<HitBox>> hitBoxes;
    Ref<Transform> WeaponRoot;
    Ref<Transform> FemaleRootLocator;

    void SwapWeaponPosition();
};

}  // namespace engine::character
