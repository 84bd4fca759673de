/*
 * Places a weapon's model on its locator, taking the locator's world position and rotation but its
 * local scale; if either is unset, nothing changes.
 */
#include "platform/packages/character/MeleeWeapon.h"

namespace engine::character {

void MeleeWeapon::SwapWeaponPosition() {
    Transform* locator = FemaleRootLocator.get();
    Transform* model = WeaponRoot.get();
    if (!locator || !model) return;
    model->SetPositionAndRotation(locator->position(), locator->rotation());
    model->set_localScale(locator->localScale());
}

}  // namespace engine::character
