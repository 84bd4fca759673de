/*
 * Relays shots as an event carrying the player's position, using a transform that a delayed call
 * looks up once.
 */
#include "city/PlayerBehaviour.h"

#include "core/contracts/ILocalCharacter.h"

using namespace engine;

namespace {
constexpr float kFindPlayerAfter = 3.0f;
}

Transform* PlayerBehaviour::LocalPlayer() {
    // Casting a null pointer gives null, so the one test below covers both a missing character and
    // one that is not a Component.
    auto* character = dynamic_cast<Component*>(ILocalCharacter::Local());
    return character ? character->transform() : nullptr;
}

void PlayerBehaviour::Start() { Invoke(&PlayerBehaviour::FindPlayer, kFindPlayerAfter); }

void PlayerBehaviour::FindPlayer() { player = LocalPlayer(); }

void PlayerBehaviour::Shoot() {
    if (OnShooting.ListenerCount() > 0 && player) OnShooting(player->position());
}
