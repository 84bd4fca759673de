/*
 * Relays each hit to the listener that Start finds above it, which must exist by then; with no
 * listener the hit is dropped.
 */
#include "player/car/CarDamageReceiver.h"

#include "player/car/CarDamageListener.h"

void CarDamageReceiver::Start() { DamageListener = gameObject()->GetComponentInParent<CarDamageListener>(true); }

void CarDamageReceiver::TakeDamage(const engine::character::Damage& damage, bool /*hitReaction*/) {
    if (CarDamageListener* listener = DamageListener) listener->TakeDamage(damage, false);
}
