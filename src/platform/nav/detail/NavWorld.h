#pragma once
// The navigation state of the running scenes: the loaded mesh, one query over it and the crowd
// that moves the enabled agents. Its loop system runs the crowd once a frame: agents moved by
// their owners are placed where they were put, the crowd steps, and agents that update their
// position move their objects.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/detail/NavMeshBuilder.h"

namespace engine {
class NavMeshAgent;
}

namespace engine::detail {

class NavWorld {
public:
    static NavWorld& Get();

    // The mesh and who loaded it (null owner: nobody in particular).
    void SetMesh(NavMeshPtr mesh, const void* owner = nullptr);
    const void* owner() const { return owner_; }
    dtNavMesh* mesh() const { return mesh_.get(); }
    dtNavMeshQuery* query() const { return query_.get(); }
    dtCrowd* crowd() const { return crowd_.get(); }

    // The nearest polygon within the half extents over the given areas (0 when none).
    dtPolyRef Nearest(Vector3 position, Vector3 halfExtents, int areaMask, Vector3& onMesh) const;
    bool CalculatePath(dtPolyRef startRef, Vector3 start, Vector3 target, int areaMask, NavMeshPath& path) const;

    void Join(NavMeshAgent* agent);
    void Leave(NavMeshAgent* agent);
    // Puts the agent on the mesh nearest position (false when there is none there).
    bool Place(NavMeshAgent* agent, Vector3 position);
    // Brings an agent moved by its owner to where it was put.
    void Follow(NavMeshAgent* agent);
    bool RequestMove(NavMeshAgent* agent);
    dtCrowdAgent* AgentOf(const NavMeshAgent* agent) const;
    const dtQueryFilter* FilterOf(const NavMeshAgent* agent) const;
    void Configure(NavMeshAgent* agent);
    // Corners of the agent's current route from its position, the last one its route's end.
    int Corners(const NavMeshAgent* agent, float* verts, unsigned char* flags, int max) const;

    void Update(float dt);
    // No mesh, no agents (a new run in the same process).
    void Reset();

    // How far from the mesh an agent may stand, and a destination lie, to count as on it.
    static constexpr float kAgentReach = 2.0f;
    static constexpr float kDestinationReach = 50.0f;

private:
    NavWorld();
    void Rebuild();
    int FilterIndex(int areaMask);
    void Detach(NavMeshAgent* agent);
    void WriteBack(NavMeshAgent* agent, float dt);

    NavMeshPtr mesh_;
    const void* owner_ = nullptr;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
    std::vector<NavMeshAgent*> agents_;  // enabled agents, in the order they were enabled
    std::vector<int> filterMasks_;       // the area mask of each crowd filter slot
    int capacity_ = 0;
    float maxRadius_ = 0.0f;
};

}  // namespace engine::detail
