#pragma once
// A hash of poses for determinism tests of anything that moves (bodies, traffic, crowds,
// networked objects): add the objects in a fixed order after N fixed steps and pin the value;
// a run that differs in any bit of any pose gives another hash.
#include <cstdint>
#include <string_view>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class Transform;
}

namespace engine::testing {

class PoseHash {
public:
    void Add(std::string_view name, const Vector3& position, const Quaternion& rotation);
    // The object's name and its world position and rotation.
    void Add(const Transform* transform);
    std::uint64_t value() const { return hash_; }

private:
    void Bytes(const void* data, std::size_t size);

    std::uint64_t hash_ = 14695981039346656037ull;  // FNV-1a
};

}  // namespace engine::testing
