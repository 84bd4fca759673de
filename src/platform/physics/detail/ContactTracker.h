#pragma once
// Touching pairs of colliders from one step to the next, turned into the enter, stay and exit
// callbacks. Pairs are keyed by the colliders' join order, so callbacks come in a stable order.
// Only pairs that a script hears about (on either collider's object or its body's) are tracked;
// a script that joins a touching pair hears it enter.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

class btDispatcher;

namespace engine {
class MonoBehaviour;
}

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

    // One callback pair to raise.
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        Ref<Collider> a, b;
        size_t firstPoint, pointCount;  // the points seen from a, in the update's list of points
        Vector3 relativeVelocity;       // b's less a's
    };

private:
    struct Key {
        std::uint64_t a, b;  // serials, a < b
        bool trigger;
        auto operator<=>(const Key&) const = default;
    };
    // A touching pair; its points, seen from a, are a run of its step's point list.
    struct Pair {
        Key key;
        ColliderState* a = nullptr;
        ColliderState* b = nullptr;
        std::uint32_t firstPoint = 0, pointCount = 0;
        Vector3 centre;  // the mean of its points
    };
    // This step's pairs by key, and their points.
    void Touching(const PhysicsWorld& world, btDispatcher& dispatcher, std::vector<Pair>& pairs,
                  std::vector<ContactPoint>& points);
    std::vector<Pair> pairs_;  // the last step's, by key
    // Storage kept from step to step, so a step with as many contacts as the last allocates
    // nothing. An update moves what it uses into locals, so callbacks can't disturb it.
    std::vector<Pair> spare_, found_;
    std::vector<ContactPoint> points_, foundPoints_;
    std::array<std::vector<Event>, 6> events_;
    std::vector<Ref<MonoBehaviour>> receivers_;
};

}  // namespace engine::detail
