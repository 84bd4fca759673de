#pragma once
// Which colliders may touch: the layer-against-layer matrix and pairs told to ignore each other.
#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace engine::detail {

struct ColliderState;

class CollisionFilter {
public:
    static CollisionFilter& Get();

    void SetLayersIgnored(int layer1, int layer2, bool ignore);
    bool LayersIgnored(int layer1, int layer2) const;
    void SetPairIgnored(const ColliderState& a, const ColliderState& b, bool ignore);
    bool PairIgnored(const ColliderState& a, const ColliderState& b) const;
    void Forget(const ColliderState& state);
    // False when nothing is ignored, so the world can skip filtering contacts.
    bool Active() const { return ignoredLayerPairs_ > 0 || !pairs_.empty(); }
    bool Allows(const ColliderState& a, const ColliderState& b) const;
    void Reset();

private:
    static std::pair<std::uint64_t, std::uint64_t> Key(const ColliderState& a, const ColliderState& b);
    std::array<std::uint32_t, 32> ignored_{};  // bit j of row i: layers i and j pass through
    int ignoredLayerPairs_ = 0;
    std::set<std::pair<std::uint64_t, std::uint64_t>> pairs_;
};

}  // namespace engine::detail
