/*
 * Keeps the loaded mesh with the Detour query and crowd on it, and runs the joined agents through
 * that crowd. Each Update takes in bodies their owners moved (Follow), then changed settings
 * (Configure) and the stopping test, steps the crowd, and writes positions back (WriteBack).
 * agents_ lists joined agents whether or not they are on the mesh; a crowdIndex_ is valid only for
 * the present crowd. Rebuild replaces that crowd when it is too small or an agent too wide, and
 * puts everyone back through Place. Crowd and query point into the mesh, so they go before it.
 */
#include "platform/nav/detail/NavWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

namespace engine::detail {

namespace {

constexpr int kMaxQueryNodes = 4096;
// A route of more polygons is cut at this length and comes out as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;
// An owner's move within this of where the mesh takes the agent is followed along the mesh.
constexpr float kFollowSlack = 0.5f;
// A new destination within this of the route's end moves the end instead of planning anew.
constexpr float kRetargetSlack = 2.0f;

void FreeQuery(dtNavMeshQuery* q) { dtFreeNavMeshQuery(q); }
void FreeCrowd(dtCrowd* c) { dtFreeCrowd(c); }

Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }

// A polygon passes when it shares a bit with the mask; the low 16 bits match the flags the builder
// gave the polygons.
dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

[[maybe_unused]] const bool kReset = StaticState::OnReset([] { NavWorld::Get().Reset(); });

}  // namespace

NavWorld& NavWorld::Get() {
    // Never destroyed: agents may outlive static destruction at exit.
    static NavWorld* world = new NavWorld();
    return *world;
}

NavWorld::NavWorld() : query_(nullptr, FreeQuery), crowd_(nullptr, FreeCrowd) {
    Engine::AddSystem(LoopSystem::Navigation, [] { NavWorld::Get().Update(Time::deltaTime); });
}

void NavWorld::SetMesh(NavMeshPtr mesh, const void* owner) {
    owner_ = mesh ? owner : nullptr;
    // These slots belong to the crowd about to go. With -1, Rebuild takes positions from the
    // transforms instead of the old crowd.
    for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
    crowd_.reset();
    query_.reset();
    mesh_ = std::move(mesh);
    if (!mesh_) return;
    query_.reset(dtAllocNavMeshQuery());
    query_->init(mesh_.get(), kMaxQueryNodes);
    Rebuild();
}

void NavWorld::Rebuild() {
    // Where each agent in the old crowd stood, so a bigger crowd takes it up where it was.
    std::vector<Vector3> at;
    at.reserve(agents_.size());
    for (NavMeshAgent* agent : agents_) {
        const dtCrowdAgent* ag = AgentOf(agent);
        at.push_back(ag ? V(ag->npos) : agent->transform()->position());
        agent->crowdIndex_ = -1;
    }
    // Twice the need, so the next joins do not rebuild at once: the 65th agent raises 64 to 130.
    // It goes down only in Reset.
    capacity_ = std::max({64, capacity_, static_cast<int>(agents_.size()) * 2});
    maxRadius_ = 0.5f;
    // The crowd takes its largest radius at init only, so a wider agent means a new crowd.
    for (NavMeshAgent* agent : agents_) maxRadius_ = std::max(maxRadius_, agent->radius_);
    crowd_.reset(dtAllocCrowd());
    crowd_->init(capacity_, maxRadius_, mesh_.get());
    dtObstacleAvoidanceParams avoid;
    std::memcpy(&avoid, crowd_->getObstacleAvoidanceParams(0), sizeof(avoid));
    avoid.adaptiveDivs = 7;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 3;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    // The filters went with the old crowd; the agents register theirs again as Place configures
    // them.
    filterMasks_.clear();
    for (size_t i = 0; i < agents_.size(); ++i) Place(agents_[i], at[i]);
}

int NavWorld::FilterIndex(int areaMask) {
    // Masks that differ only above bit 15 share a filter: -1 and 0xffff are both 65535.
    const int flags = areaMask & 0xffff;
    for (size_t i = 0; i < filterMasks_.size(); ++i)
        if (filterMasks_[i] == flags) return static_cast<int>(i);
    if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Debug::LogError("[NavMesh]: Too many different area masks among the agents; using the first one.");
        return 0;
    }
    filterMasks_.push_back(flags);
    *crowd_->getEditableFilter(static_cast<int>(filterMasks_.size() - 1)) = FilterFor(flags);
    return static_cast<int>(filterMasks_.size() - 1);
}

// Returns 0 and leaves onMesh alone when there is no mesh or nothing within reach.
dtPolyRef NavWorld::Nearest(Vector3 position, Vector3 halfExtents, int areaMask, Vector3& onMesh) const {
    if (!query_) return 0;
    const dtQueryFilter filter = FilterFor(areaMask);
    const float center[3] = {position.x, position.y, position.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref) return 0;
    // A polygon whose box reaches into the query may still lie farther off than asked.
    const float dx = nearest[0] - center[0], dz = nearest[2] - center[2];
    // A circle in the plane and a separate limit in height. With extents of 1, a point 0.8 off in
    // both x and z is in the box but 1.13 away, so it is refused. The radius is extents[0] alone;
    // the callers here pass equal x and z.
    if (dx * dx + dz * dz > extents[0] * extents[0] || std::fabs(nearest[1] - center[1]) > extents[1]) return 0;
    onMesh = V(nearest);
    return ref;
}

bool NavWorld::CalculatePath(dtPolyRef startRef, Vector3 start, Vector3 target, int areaMask,
                             NavMeshPath& path) const {
    path.ClearCorners();
    Vector3 end;
    const dtPolyRef endRef = Nearest(target, Vector3::one() * kDestinationReach, areaMask, end);
    if (!startRef || !endRef) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    query_->findPath(startRef, endRef, s, e, &filter, polys, &count, kMaxPathPolys);
    if (count == 0) return false;
    // findPath ends at the polygon closest to the target when it cannot get there; the end is then
    // pulled onto that polygon, so that the corners stay on the mesh.
    const bool complete = polys[count - 1] == endRef;
    if (!complete) {
        float closest[3];
        query_->closestPointOnPoly(polys[count - 1], e, closest, nullptr);
        dtVcopy(e, closest);
    }
    float verts[kMaxCorners * 3];
    int corners = 0;
    query_->findStraightPath(s, e, polys, count, verts, nullptr, nullptr, &corners, kMaxCorners, 0);
    for (int i = 0; i < corners; ++i) path.corners.push_back(V(&verts[i * 3]));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return corners > 0;
}

// Points into the crowd's own array: fetch it again after anything that may call Rebuild.
dtCrowdAgent* NavWorld::AgentOf(const NavMeshAgent* agent) const {
    if (!crowd_ || agent->crowdIndex_ < 0) return nullptr;
    return crowd_->getEditableAgent(agent->crowdIndex_);
}

const dtQueryFilter* NavWorld::FilterOf(const NavMeshAgent* agent) const {
    const dtCrowdAgent* ag = AgentOf(agent);
    return ag ? crowd_->getFilter(ag->params.queryFilterType) : nullptr;
}

void NavWorld::Configure(NavMeshAgent* agent) {
    agent->paramsDirty_ = false;
    if (agent->crowdIndex_ < 0) return;
    // Rebuild comes back here through Place with maxRadius_ raised, so it goes round once.
    if (agent->radius_ > maxRadius_) {
        Rebuild();
        return;
    }
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = agent->radius_;
    p.height = agent->height_;
    p.maxAcceleration = agent->acceleration_;
    p.maxSpeed = agent->speed_;
    p.collisionQueryRange = agent->radius_ * 12.0f;
    p.pathOptimizationRange = agent->radius_ * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (agent->speed_ > 0.0f) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = static_cast<unsigned char>(FilterIndex(agent->areaMask_));
    p.separationWeight = 2.0f;
    p.userData = agent;
    crowd_->updateAgentParameters(agent->crowdIndex_, &p);
}

void NavWorld::Join(NavMeshAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end()) return;
    agents_.push_back(agent);
    if (!crowd_) return;
    if (static_cast<int>(agents_.size()) > capacity_ || agent->radius_ > maxRadius_) {
        Rebuild();
        return;
    }
    Place(agent, agent->transform()->position());
}

// Takes the agent out of the crowd but leaves it in agents_, so that a later mesh or move can
// place it again. Leave ends that too.
void NavWorld::Detach(NavMeshAgent* agent) {
    if (crowd_ && agent->crowdIndex_ >= 0) crowd_->removeAgent(agent->crowdIndex_);
    agent->crowdIndex_ = -1;
}

void NavWorld::Leave(NavMeshAgent* agent) {
    Detach(agent);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
}

bool NavWorld::Place(NavMeshAgent* agent, Vector3 position) {
    // Set even when placing fails, so Follow does not try again each step until the body moves.
    agent->lastWritten_ = agent->transform()->position();
    Vector3 onMesh;
    const float reach = kAgentReach;
    const dtPolyRef ref =
        Nearest(position, Vector3(reach, std::max(reach, agent->height_), reach), agent->areaMask_, onMesh);
    if (!crowd_ || !ref) {
        Detach(agent);
        return false;
    }
    const float p[3] = {onMesh.x, onMesh.y, onMesh.z};
    // An agent already in the crowd keeps its slot, settings and velocity; route, boundary and
    // neighbours belong to the old spot and are dropped.
    if (dtCrowdAgent* ag = AgentOf(agent)) {
        ag->corridor.reset(ref, p);
        ag->boundary.reset();
        dtVcopy(ag->npos, p);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        ag->topologyOptTime = 0.0f;
        ag->nneis = 0;
    } else {
        dtCrowdAgentParams params;
        // Just enough to claim a slot; Configure needs the slot's index before it can set the
        // rest.
        std::memset(&params, 0, sizeof(params));
        params.radius = agent->radius_;
        params.height = agent->height_;
        const int index = crowd_->addAgent(p, &params);
        if (index < 0) return false;
        agent->crowdIndex_ = index;
        Configure(agent);
        // Configure may have rebuilt the crowd for this agent's radius, so the slot can have
        // changed or be gone.
        if (agent->crowdIndex_ < 0) return false;
        dtCrowdAgent* added = AgentOf(agent);
        const float v[3] = {agent->velocity_.x, agent->velocity_.y, agent->velocity_.z};
        dtVcopy(added->vel, v);
    }
    // The new corridor is a single polygon, so an unfinished journey has to be asked for again.
    if (agent->hasDestination_ && !agent->arrived_) RequestMove(agent);
    return true;
}

void NavWorld::Follow(NavMeshAgent* agent) {
    // A disabled agent is off the crowd and stays off it wherever its body goes.
    if (!agent->updatePosition || !crowd_ || !agent->isActiveAndEnabled()) return;
    const Vector3 position = agent->transform()->position();
    if (position.x == agent->lastWritten_.x && position.y == agent->lastWritten_.y &&
        position.z == agent->lastWritten_.z)
        return;
    dtCrowdAgent* ag = AgentOf(agent);
    if (ag && ag->state == DT_CROWDAGENT_STATE_WALKING) {
        const float p[3] = {position.x, position.y, position.z};
        ag->corridor.movePosition(p, query_.get(), FilterOf(agent));
        const float* moved = ag->corridor.getPos();
        const float dx = moved[0] - p[0], dz = moved[2] - p[2];
        // Nudged 0.3 metres into a wall, the agent stays at the wall and keeps its route; carried
        // off across a gap, it falls through to Place, which resets the corridor moved here.
        if (std::sqrt(dx * dx + dz * dz) <= kFollowSlack && std::fabs(moved[1] - p[1]) <= kAgentReach) {
            dtVcopy(ag->npos, moved);
            agent->lastWritten_ = position;
            return;
        }
    }
    Place(agent, position);
}

bool NavWorld::RequestMove(NavMeshAgent* agent) {
    if (!crowd_ || agent->crowdIndex_ < 0) return false;
    // A destination set again a little way on (a chased target, every step) slides the end of
    // the route along the mesh and keeps the rest of it.
    dtCrowdAgent* ag = AgentOf(agent);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !agent->arrived_) {
        const float* target = ag->corridor.getTarget();
        const Vector3 d = agent->destination_;
        const float dx = d.x - target[0], dz = d.z - target[2];
        if (dx * dx + dz * dz <= kRetargetSlack * kRetargetSlack && std::fabs(d.y - target[1]) <= kAgentReach) {
            const float p[3] = {d.x, d.y, d.z};
            if (ag->corridor.moveTargetPosition(p, query_.get(), FilterOf(agent))) {
                // The crowd replans from these two fields; left at the old end, they would lead it
                // back there.
                dtVcopy(ag->targetPos, ag->corridor.getTarget());
                ag->targetRef = ag->corridor.getLastPoly();
                return true;
            }
        }
    }
    Vector3 end;
    const dtPolyRef ref = Nearest(agent->destination_, Vector3::one() * kDestinationReach, agent->areaMask_, end);
    if (!ref) return false;
    const float p[3] = {end.x, end.y, end.z};
    agent->arrived_ = false;
    // Only queues the request; the route is found during crowd updates.
    return crowd_->requestMoveTarget(agent->crowdIndex_, ref, p);
}

int NavWorld::Corners(const NavMeshAgent* agent, float* verts, unsigned char* flags, int max) const {
    dtCrowdAgent* ag = AgentOf(agent);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return 0;
    std::vector<dtPolyRef> polys(static_cast<size_t>(max));
    return ag->corridor.findCorners(verts, flags, polys.data(), max, query_.get(), FilterOf(agent));
}

void NavWorld::WriteBack(NavMeshAgent* agent, float dt) {
    const dtCrowdAgent* ag = AgentOf(agent);
    if (!ag || !agent->updatePosition) return;
    Transform* t = agent->transform();
    t->set_position(V(ag->npos));
    // Read back instead of copied from npos: a rounding difference from the transform would look
    // like an owner's move to Follow.
    agent->lastWritten_ = t->position();
    if (!agent->updateRotation) return;
    const Vector3 heading(ag->vel[0], 0.0f, ag->vel[2]);
    if (heading.sqrMagnitude() < 1e-4f) return;
    t->set_rotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(heading),
                                              agent->angularSpeed_ * dt));
}

void NavWorld::Reset() {
    // Done here because agents_ is empty by the time SetMesh runs its own loop.
    for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
    agents_.clear();
    SetMesh(nullptr);
    capacity_ = 0;
}

void NavWorld::Update(float dt) {
    if (!crowd_ || agents_.empty()) return;
    const std::vector<NavMeshAgent*> agents = agents_;
    for (NavMeshAgent* agent : agents) {
        // First, so that the remaining distance is measured from the body's present place.
        Follow(agent);
        if (agent->paramsDirty_) Configure(agent);
        // Within the stopping distance the agent drops its route and comes to a stand.
        if (agent->hasDestination_ && !agent->arrived_ && agent->stoppingDistance_ > 0.0f && !agent->pathPending()) {
            const float remaining = agent->remainingDistance();
            const dtCrowdAgent* ag = AgentOf(agent);
            const float speed = ag ? dtVlen(ag->vel) : 0.0f;
            // Distance needed to stop, v * v / 2a: at 3.5 metres a second and 8 of acceleration it
            // is 12.25 / 16 = 0.77, so a stopping distance of 1 drops the route at 1.77 left.
            const float braking = agent->acceleration_ > 0.0f ? speed * speed / (2.0f * agent->acceleration_) : 0.0f;
            if (remaining <= agent->stoppingDistance_ + braking && agent->crowdIndex_ >= 0) {
                crowd_->resetMoveTarget(agent->crowdIndex_);
                agent->arrived_ = true;
                agent->arrivedRemaining_ = remaining;
            }
        }
    }
    // With time stopped, moved bodies are still taken in and written back; only the simulation
    // waits.
    if (dt > 0.0f) crowd_->update(dt, nullptr);
    for (NavMeshAgent* agent : agents_) WriteBack(agent, dt);
}

}  // namespace engine::detail
