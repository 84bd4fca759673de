#pragma once
// CarDamageListener: on a car's root, hands the car's collisions and the weapon hits on its
// body to the car's damage handler. A weapon hit costs the car a quarter of its amount.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/packages/character/Damage.h"
#include "platform/physics/Collision.h"
#include "player/car/CarDamageHandler.h"

class CarDamageListener : public engine::MonoBehaviour {
public:
    engine::Ref<CarDamageHandler> DamageHandler;  // the first one among the car's children

    void TakeDamage(engine::character::Damage damage, bool hitReaction);

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
