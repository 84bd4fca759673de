/*
 * Connects an agent component to its counterpart in the Detour crowd owned by NavWorld. Enabling
 * joins the world, and disabling or destroying leaves it. Setters store values here and mark them
 * dirty, while position, velocity and path state are read from the crowd agent whenever there is
 * one. Since that agent can be absent, each query has a fallback. Destination and arrival flags
 * live in the component and decide how the crowd's state is interpreted.
 */
#include "platform/nav/NavMeshAgent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/nav/detail/NavWorld.h"

namespace engine {

using detail::NavWorld;

namespace {
Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }
}  // namespace

// Copies the settings only. The crowd slot, destination and velocity are left out, because two
// agents must not share one slot.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation),
      speed_(other.speed_),
      angularSpeed_(other.angularSpeed_),
      acceleration_(other.acceleration_),
      radius_(other.radius_),
      height_(other.height_),
      avoidancePriority_(other.avoidancePriority_),
      areaMask_(other.areaMask_),
      stoppingDistance_(other.stoppingDistance_) {}

// Leaving here keeps the world from holding a pointer to a destroyed agent.
NavMeshAgent::~NavMeshAgent() { NavWorld::Get().Leave(this); }

void NavMeshAgent::EngineEnable() { NavWorld::Get().Join(this); }

void NavMeshAgent::EngineDisable() {
    NavWorld::Get().Leave(this);
    // Without a crowd agent velocity() returns this field, so a disabled agent reads as standing
    // still.
    velocity_ = Vector3::zero();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavWorld& world = NavWorld::Get();
    world.Follow(this);
    if (!isOnNavMesh()) {
        Debug::LogError("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        // A refused call leaves the earlier destination as it was.
        return false;
    }
    // Stored before RequestMove, which receives only the agent and no target.
    destination_ = target;
    hasDestination_ = true;
    return world.RequestMove(this);
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    // A negative index means the agent has no crowd slot, so there is no move target to reset.
    if (crowdIndex_ >= 0) NavWorld::Get().crowd()->resetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!isActiveAndEnabled()) return false;
    // The transform moves before placement is tried, so it stays at position even when Place
    // returns false. An inactive agent is not moved at all.
    transform()->set_position(position);
    return NavWorld::Get().Place(this, position);
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) {
    NavWorld& world = NavWorld::Get();
    world.Follow(this);
    const dtCrowdAgent* ag = world.AgentOf(this);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) {
        path.ClearCorners();
        return false;
    }
    // Starts from the polygon and position the crowd already tracks, so no nearest-point search is
    // needed for the start.
    return world.CalculatePath(ag->corridor.getFirstPoly(), V(ag->npos), target, areaMask_, path);
}

void NavMeshAgent::set_speed(float value) {
    speed_ = std::max(0.0f, value);
    // The setter doesn't touch the crowd itself; the flag records that its parameters are out of
    // date.
    paramsDirty_ = true;
}

void NavMeshAgent::set_acceleration(float value) {
    acceleration_ = std::max(0.0f, value);
    paramsDirty_ = true;
}

void NavMeshAgent::set_radius(float value) {
    radius_ = std::max(0.0f, value);
    paramsDirty_ = true;
}

void NavMeshAgent::set_height(float value) {
    // Unlike speed or radius, height may not reach 0.
    height_ = std::max(0.01f, value);
    paramsDirty_ = true;
}

// Values outside the range are pulled to its ends: 120 becomes 99.
void NavMeshAgent::set_avoidancePriority(int value) { avoidancePriority_ = std::clamp(value, 0, 99); }

void NavMeshAgent::set_areaMask(int value) {
    areaMask_ = value;
    paramsDirty_ = true;
}

Vector3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = NavWorld::Get().AgentOf(this);
    return ag ? V(ag->vel) : velocity_;
}

void NavMeshAgent::set_velocity(Vector3 value) {
    // Also kept here, so that the value can be read back while there is no crowd agent.
    velocity_ = value;
    if (dtCrowdAgent* ag = NavWorld::Get().AgentOf(this)) {
        const float v[3] = {value.x, value.y, value.z};
        dtVcopy(ag->vel, v);
        // Setting both makes velocity() and desiredVelocity() agree until the crowd next updates
        // them.
        dtVcopy(ag->nvel, v);
    }
}

Vector3 NavMeshAgent::desiredVelocity() const {
    const dtCrowdAgent* ag = NavWorld::Get().AgentOf(this);
    return ag ? V(ag->nvel) : Vector3::zero();
}

Vector3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* ag = NavWorld::Get().AgentOf(this);
    return ag ? V(ag->npos) : transform()->position();
}

void NavMeshAgent::set_nextPosition(Vector3 value) {
    NavWorld& world = NavWorld::Get();
    dtCrowdAgent* ag = world.AgentOf(this);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    const float p[3] = {value.x, value.y, value.z};
    // The move follows the mesh surface and stops at its borders, so the agent may end up short of
    // value. The position is therefore read back from the corridor.
    ag->corridor.movePosition(p, world.query(), world.FilterOf(this));
    dtVcopy(ag->npos, ag->corridor.getPos());
    if (updatePosition) {
        transform()->set_position(V(ag->npos));
        // Reads the transform back instead of reusing npos, so the field holds exactly what the
        // transform reports.
        lastWritten_ = transform()->position();
    }
}

Vector3 NavMeshAgent::steeringTarget() const {
    const dtCrowdAgent* ag = NavWorld::Get().AgentOf(this);
    if (!ag) return transform()->position();
    // The first corner is the next point to steer for; with no corners the agent's own position
    // means there is nowhere to turn.
    if (ag->ncorners > 0) return V(ag->cornerVerts);
    return V(ag->npos);
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    // Checked before the crowd lookup, so an arrived agent keeps reporting its stored distance.
    if (arrived_) return arrivedRemaining_;
    const NavWorld& world = NavWorld::Get();
    const dtCrowdAgent* ag = world.AgentOf(this);
    if (!ag) return 0.0f;
    // Infinity keeps a test such as remainingDistance() <= stoppingDistance from succeeding while
    // the path is still being computed.
    if (pathPending()) return std::numeric_limits<float>::infinity();
    constexpr int kMax = 64;
    float verts[kMax * 3];
    unsigned char flags[kMax];
    const int count = world.Corners(this, verts, flags, kMax);
    float distance = 0.0f;
    Vector3 from = V(ag->npos);
    // Adds the legs from corner to corner: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4) is 3 + 4 = 7.
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = V(&verts[i * 3]);
        distance += Vector3::Distance(from, corner);
        from = corner;
    }
    // If the corners end before the path does, the rest is added as a straight line to the target,
    // which can be shorter than the real route. Testing count first keeps the index from becoming
    // -1.
    if (count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) == 0) distance += Vector3::Distance(from, V(ag->targetPos));
    return distance;
}

bool NavMeshAgent::isOnNavMesh() {
    NavWorld& world = NavWorld::Get();
    // Follow runs before the state is read, which is why this query is not const.
    world.Follow(this);
    const dtCrowdAgent* ag = world.AgentOf(this);
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = NavWorld::Get().AgentOf(this);
    // An arrived agent still counts as having a path, whatever the crowd's target state is.
    return hasDestination_ && ag && (arrived_ || ag->targetState == DT_CROWDAGENT_TARGET_VALID);
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* ag = NavWorld::Get().AgentOf(this);
    if (!hasDestination_ || !ag || arrived_) return false;
    // These three states cover a request from its submission until a path is found or fails.
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace engine
