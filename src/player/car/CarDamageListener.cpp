/*
 * Passes contacts on whole and hits scaled down, through the handler that Awake looks up once;
 * without a handler both are dropped.
 */
#include "player/car/CarDamageListener.h"

void CarDamageListener::Awake() { DamageHandler = gameObject()->GetComponentInChildren<CarDamageHandler>(true); }

void CarDamageListener::OnCollisionEnter(const engine::Collision& collision) {
    if (CarDamageHandler* handler = DamageHandler) handler->OnCollision(collision);
}

void CarDamageListener::TakeDamage(engine::character::Damage damage, bool /*hitReaction*/) {
    CarDamageHandler* handler = DamageHandler;
    if (!handler) return;
    // The cast cuts toward zero: 10 costs 2, 3 costs nothing.
    damage.damageValue = static_cast<int>(static_cast<float>(damage.damageValue) * 0.25f);
    handler->TakeDamage(damage.damageValue);
}
