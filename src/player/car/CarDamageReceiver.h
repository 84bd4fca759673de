#pragma once
// CarDamageReceiver: put on the object of a car's body collider when the car starts, so that
// weapon hits on the body reach the car's damage listener.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/packages/character/Damage.h"

class CarDamageListener;

class CarDamageReceiver : public engine::MonoBehaviour, public engine::character::IDamageReceiver {
public:
    engine::Ref<CarDamageListener> DamageListener;  // found among the parents when started

    void TakeDamage(const engine::character::Damage& damage, bool hitReaction = true) override;

    void Start() override;
};
