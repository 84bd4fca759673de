/*
 * Folds names and raw float bits into one running 64-bit value, so both the order of the calls and
 * the number of poses affect the result.
 */
#include "platform/testing/PoseHash.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine::testing {

void PoseHash::Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ ^= bytes[i];
        hash_ *= 1099511628211ull;
    }
}

void PoseHash::Add(std::string_view name, const Vector3& position, const Quaternion& rotation) {
    Bytes(name.data(), name.size());
    // Gathering the components fixes their order. Bits are hashed, not values, so 0.0 and -0.0
    // count as different.
    const float values[] = {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w};
    Bytes(values, sizeof values);
}

void PoseHash::Add(const Transform* transform) {
    Add(transform->gameObject()->name(), transform->position(), transform->rotation());
}

}  // namespace engine::testing
