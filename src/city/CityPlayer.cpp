/*
 * Finds the transform that stands for the local player and measures distances from it.
 */
#include "city/CityPlayer.h"

#include "core/contracts/ILocalCharacter.h"
#include "core/contracts/LocalPlayerCarState.h"
#include "platform/math/Mathf.h"

namespace CityPlayer {

engine::Transform* Current() {
    ILocalCharacter* local = ILocalCharacter::Local();
    if (!local) return nullptr;
    if (local->SeatedInCar() && LocalPlayerCarState::Car) return LocalPlayerCarState::Car.get();
    auto* character = dynamic_cast<engine::Component*>(local);
    // An inactive character is passed over for the car, which may itself be null.
    return character && character->gameObject()->activeInHierarchy() ? character->transform()
                                                                     : LocalPlayerCarState::Car.get();
}

float DistanceFrom(const engine::Transform& at) {
    engine::Transform* player = Current();
    // Infinity makes a nearer-than test fail when there is no player.
    return player ? engine::Vector3::Distance(player->position(), at.position()) : engine::Mathf::Infinity;
}

}  // namespace CityPlayer
