/*
 * Loads a pickup template by path and places an unrotated copy of it; both public functions go
 * through Drop and return null when the path loads nothing.
 */
#include "city/CityPickups.h"

#include "platform/core/Resources.h"
#include "platform/math/Quaternion.h"

namespace CityPickups {
namespace {
engine::GameObject* Drop(const char* path, engine::Vector3 position) {
    auto* pickup = engine::Resources::Load<engine::GameObject>(path);
    return pickup ? engine::Object::Instantiate(pickup, position, engine::Quaternion::identity()) : nullptr;
}
}  // namespace

engine::GameObject* InstantiateCollectableMoney(engine::Vector3 position) { return Drop(MoneyPath, position); }
engine::GameObject* InstantiateCollectablePistol(engine::Vector3 position) { return Drop(PistolPath, position); }
}  // namespace CityPickups
