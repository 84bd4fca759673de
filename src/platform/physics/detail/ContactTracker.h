#pragma once
// Touching pairs of colliders from one step to the next, turned into the enter, stay and exit
// callbacks. Pairs are keyed by the colliders' join order, so callbacks come in a stable order.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Collision.h"

class btDispatcher;

namespace engine::detail {

class PhysicsWorld;
struct ColliderState;

class ContactTracker {
public:
    // Reads the touching pairs after a step and raises the callbacks: trigger exits, enters and
    // stays, then collision exits, enters and stays, each in pair order.
    void Update(const PhysicsWorld& world, btDispatcher& dispatcher);
    // A collider left the world: its pairs end without callbacks.
    void Forget(const ColliderState& state);

private:
    struct Key {
        std::uint64_t a, b;  // serials, a < b
        bool trigger;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Key key;
        ColliderState* a = nullptr;
        ColliderState* b = nullptr;
        std::vector<ContactPoint> points;  // seen from a
    };
    std::vector<Pair> Touching(const PhysicsWorld& world, btDispatcher& dispatcher) const;
    std::vector<Pair> pairs_;  // by key
};

}  // namespace engine::detail
