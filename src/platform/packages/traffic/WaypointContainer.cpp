/*
 * Works out which waypoint paths a car can continue on after this one. Start fills followers once
 * through LinkFollowers, either from the override list or by searching for containers whose first
 * child lies near this one's last child; child order is therefore the path order.
 */
#include "platform/packages/traffic/WaypointContainer.h"

#include "platform/core/GameObject.h"

namespace engine {

namespace {
// Followers may turn by up to 120 degrees; beyond that the car would turn back.
constexpr float kMostTurn = -0.5f;
}  // namespace

void WaypointContainer::Start() { LinkFollowers(); }

std::vector<Transform*> WaypointContainer::Nodes() const {
    return transform()->children();
}

// Gives the flat unit direction of the first or last pair of nodes, and false when there are fewer
// than two nodes or the pair has no horizontal distance.
bool WaypointContainer::Direction(bool atEnd, Vector3& direction) const {
    const std::vector<Transform*>& nodes = transform()->children();
    if (nodes.size() < 2) return false;
    const Vector3 a = atEnd ? nodes[nodes.size() - 2]->position() : nodes[0]->position();
    const Vector3 b = atEnd ? nodes.back()->position() : nodes[1]->position();
    direction = Vector3(b.x - a.x, 0.0f, b.z - a.z).normalized();
    return direction.sqrMagnitude() > 0.0f;
}

void WaypointContainer::LinkFollowers() {
    followers.clear();
    if (!followersOverride.empty()) {
        for (const Ref<WaypointContainer>& c : followersOverride)
            if (c) followers.push_back(c);
        return;
    }
    const std::vector<Transform*>& own = transform()->children();
    if (own.empty()) return;
    const Vector3 end = own.back()->position();
    Vector3 outgoing;
    const bool hasOutgoing = Direction(true, outgoing);
    for (WaypointContainer* other : Object::FindObjectsOfType<WaypointContainer>()) {
        if (other == this || other->transform()->childCount() == 0) continue;
        const Vector3 start = other->transform()->GetChild(0)->position();
        if (Vector3::Distance(end, start) > linkDistance) continue;
        Vector3 incoming;
        // The turn is tested only when both directions exist, so a single-node path is linked by
        // distance alone.
        if (hasOutgoing && other->Direction(false, incoming) && Vector3::Dot(outgoing, incoming) < kMostTurn) continue;
        followers.push_back(other);
    }
}

}  // namespace engine
