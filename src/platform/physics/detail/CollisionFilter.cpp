/*
 * Decides whether two colliders may touch, from one shared table of ignored layer pairs and a set
 * of ignored collider pairs. Either one is enough to keep them apart. Layer numbers index the
 * table unchecked, so they must lie in 0 to 31.
 */
#include "platform/physics/detail/CollisionFilter.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace engine::detail {

CollisionFilter& CollisionFilter::Get() {
    static CollisionFilter filter;
    return filter;
}

void CollisionFilter::SetLayersIgnored(int layer1, int layer2, bool ignore) {
    const bool was = LayersIgnored(layer1, layer2);
    // A repeated setting must not move the count, since Active relies on it returning to zero.
    if (was == ignore) return;
    const auto a = static_cast<size_t>(layer1), b = static_cast<size_t>(layer2);
    if (ignore) {
        // Both rows are kept in step, so a lookup in either order reads one bit: layers 2 and 5
        // set bit 5 of row 2 and bit 2 of row 5.
        ignored_[a] |= 1u << b;
        ignored_[b] |= 1u << a;
        ++ignoredLayerPairs_;
    } else {
        ignored_[a] &= ~(1u << b);
        ignored_[b] &= ~(1u << a);
        --ignoredLayerPairs_;
    }
}

bool CollisionFilter::LayersIgnored(int layer1, int layer2) const {
    return (ignored_[static_cast<size_t>(layer1)] >> layer2) & 1u;
}

std::pair<std::uint64_t, std::uint64_t> CollisionFilter::Key(const ColliderState& a, const ColliderState& b) {
    // Smaller serial first, so 7 with 3 and 3 with 7 share one entry.
    return a.serial < b.serial ? std::make_pair(a.serial, b.serial) : std::make_pair(b.serial, a.serial);
}

void CollisionFilter::SetPairIgnored(const ColliderState& a, const ColliderState& b, bool ignore) {
    if (ignore)
        pairs_.insert(Key(a, b));
    else
        pairs_.erase(Key(a, b));
}

bool CollisionFilter::PairIgnored(const ColliderState& a, const ColliderState& b) const {
    return pairs_.count(Key(a, b)) > 0;
}

void CollisionFilter::Forget(const ColliderState& state) {
    // The serial may be either half of a key, so the whole set is walked.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first == state.serial || it->second == state.serial)
            it = pairs_.erase(it);
        else
            ++it;
    }
}

bool CollisionFilter::Allows(const ColliderState& a, const ColliderState& b) const {
    if (LayersIgnored(a.collider->gameObject()->layer(), b.collider->gameObject()->layer())) return false;
    return pairs_.empty() || !PairIgnored(a, b);
}

void CollisionFilter::Reset() {
    ignored_.fill(0);
    ignoredLayerPairs_ = 0;
    pairs_.clear();
}

}  // namespace engine::detail
