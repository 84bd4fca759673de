// Navigation and grid path finding over the game's district (the gameplay scene's layout: two
// streets crossing inside a ring road, sidewalks and crossings round four blocks of buildings).
// The crowd benchmark runs the engine's navigation update for 250 agents beside raw DetourCrowd
// with the same agents on the same mesh; the grid benchmarks count A* expansions on the
// district's walk grid and on a 256 x 256 grid.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "city/Grid.h"
#include "city/PathFinding.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/detail/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/CityContent.h"
#include "scenes/WorldLayout.h"

namespace {

using namespace engine;

// Loads the district, or a plain with scattered walls, and times mesh building, crowd updates and
// A* searches on it. LoadDistrict fills a shared list of mesh points from a fixed seed, and Spot
// and Goal index into it, so both crowd benchmarks give agent i the same start and the same
// sequence of goals. The list must be filled before Spot is called, because the index is taken
// modulo its size. Setup and warm-up stay outside the timed loops.
constexpr float kDistrict = 140.0f;  // the ground's side, centred on the origin
constexpr int kAgents = 250;
constexpr float kFrame = 1.0f / 30.0f;
// Shared by the walls and the mask in AddGrid, which must agree for the grid to see the walls as
// obstacles.
constexpr int kBuildingLayer = 9;

// Places on the district's mesh, the same every run.
std::vector<Vector3>& Spots() {
    static std::vector<Vector3> spots;
    return spots;
}

void LoadDistrict() {
    Debug::SetStderrEnabled(false);
    ZQ::Scenes::RegisterCityContent();
    SceneManager::AddScene("District", [] { ZQ::Scenes::WorldLayout::Load("Layouts/District"); });
    SceneManager::LoadScene("District");
    // The benchmark library may call a benchmark function several times. Clearing and reseeding
    // give each call a list made for the scene just loaded.
    Spots().clear();
    Random::InitState(11);
    // Draws points until 997 lie within 0.3 of the mesh and drops the others, so the scene must
    // already have a mesh. 997 is prime, so the factor 7 in Goal gives the 250 agents distinct
    // goals on the same leg.
    while (Spots().size() < 997) {
        const Vector3 p(Random::Range(-68.0f, 68.0f), 0.1f, Random::Range(-68.0f, 68.0f));
        NavMeshHit hit;
        if (NavMesh::SamplePosition(p, hit, 0.3f, NavMesh::AllAreas)) Spots().push_back(hit.position);
    }
}

Vector3 Spot(int i) { return Spots()[static_cast<size_t>(i) % Spots().size()]; }

void BM_NavMeshBuildDistrict(benchmark::State& state) {
    LoadDistrict();
    NavMeshSurface* surface = Object::FindObjectOfType<NavMeshSurface>();
    for (auto _ : state) benchmark::DoNotOptimize(surface->BuildNavMesh());
    state.counters["triangles"] = static_cast<double>(NavMesh::CalculateTriangulation().areas.size());
    Engine::Shutdown();
}
BENCHMARK(BM_NavMeshBuildDistrict)->Unit(benchmark::kMillisecond);

// The next destination of agent i after it reached its k-th.
Vector3 Goal(int i, int k) { return Spot(i * 7 + k * 13 + 3); }

void BM_NavCrowd250(benchmark::State& state) {
    LoadDistrict();
    std::vector<NavMeshAgent*> agents;
    std::vector<int> legs(kAgents, 0);
    for (int i = 0; i < kAgents; ++i) {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->set_position(Spot(i));
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    // A step before the first SetDestination lets the new components go through their startup.
    Engine::Step(kFrame);
    for (int i = 0; i < kAgents; ++i) agents[static_cast<size_t>(i)]->SetDestination(Goal(i, 0));
    detail::NavWorld& world = detail::NavWorld::Get();
    // Gives an agent its next goal once it is within 2 units of the current one, so the crowd
    // keeps moving. Agent 10 goes to spot 73 first, then to spot 86. The raw benchmark uses the
    // same distance, and both time this check with the update.
    auto retarget = [&] {
        for (int i = 0; i < kAgents; ++i) {
            NavMeshAgent* a = agents[static_cast<size_t>(i)];
            if (Vector3::Distance(a->nextPosition(), a->destination()) < 2.0f)
                a->SetDestination(Goal(i, ++legs[static_cast<size_t>(i)]));
        }
    };
    // Two simulated seconds. Calling the navigation world directly, not Engine::Step, leaves the
    // rest of the engine out of the measurement.
    for (int i = 0; i < 60; ++i) world.Update(kFrame), retarget();  // under way
    for (auto _ : state) {
        world.Update(kFrame);
        retarget();
    }
    Engine::Shutdown();
}
BENCHMARK(BM_NavCrowd250)->Unit(benchmark::kMicrosecond);

// The same agents, parameters and destinations on raw DetourCrowd over the same mesh.
void BM_RawDetourCrowd250(benchmark::State& state) {
    LoadDistrict();
    detail::NavWorld& world = detail::NavWorld::Get();
    // Detour allocates the crowd with its own allocator, so it has to be released by dtFreeCrowd
    // and not by delete.
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    crowd->init(kAgents * 2, 0.5f, world.mesh());
    dtObstacleAvoidanceParams avoid;
    // Starts from the crowd's defaults for slot 0 and changes just the three sampling values.
    std::memcpy(&avoid, crowd->getObstacleAvoidanceParams(0), sizeof(avoid));
    avoid.adaptiveDivs = 7;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    const float extents[3] = {50, 50, 50};
    std::vector<int> legs(kAgents, 0);
    std::vector<Vector3> goals(kAgents);
    // Snaps agent i's goal to the nearest polygon, since the crowd wants a polygon reference and a
    // point on it. If none is found, ref stays 0 and the crowd refuses the request.
    auto request = [&](int i) {
        const Vector3 g = goals[static_cast<size_t>(i)];
        const float p[3] = {g.x, g.y, g.z};
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(p, extents, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(i, ref, nearest);
    };
    for (int i = 0; i < kAgents; ++i) {
        dtCrowdAgentParams params;
        // Zeroing also selects obstacle avoidance slot 0 and query filter 0, the two set up above.
        std::memset(&params, 0, sizeof(params));
        params.radius = 0.5f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        // With a radius of 0.5 this is 6 units, and the path optimization range below is 15.
        params.collisionQueryRange = params.radius * 12.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        params.updateFlags =
            DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
        params.separationWeight = 2.0f;
        const Vector3 s = Spot(i);
        const float p[3] = {s.x, s.y, s.z};
        dtPolyRef ref = 0;
        float nearest[3];
        const float reach[3] = {2, 2, 2};
        query->findNearestPoly(p, reach, crowd->getFilter(0), &ref, nearest);
        // The returned index is not kept: agents are added in order to an empty crowd and none is
        // removed, so agent i has index i, as request and retarget assume.
        crowd->addAgent(nearest, &params);
        goals[static_cast<size_t>(i)] = Goal(i, 0);
        request(i);
    }
    auto retarget = [&] {
        for (int i = 0; i < kAgents; ++i) {
            const float* n = crowd->getAgent(i)->npos;
            // Distance is taken to the goal as chosen, not to the snapped point sent to the crowd.
            if (Vector3::Distance({n[0], n[1], n[2]}, goals[static_cast<size_t>(i)]) < 2.0f) {
                goals[static_cast<size_t>(i)] = Goal(i, ++legs[static_cast<size_t>(i)]);
                request(i);
            }
        }
    };
    for (int i = 0; i < 60; ++i) crowd->update(kFrame, nullptr), retarget();
    for (auto _ : state) {
        crowd->update(kFrame, nullptr);
        retarget();
    }
    Engine::Shutdown();
}
BENCHMARK(BM_RawDetourCrowd250)->Unit(benchmark::kMicrosecond);

// A* on a grid: expansions (cells taken out of the open set) a second, over fixed pairs of
// far-apart cells.
void RunGridSearches(benchmark::State& state, float size) {
    Grid* grid = Object::FindObjectOfType<Grid>();
    PathFinding* finder = Object::FindObjectOfType<PathFinding>();
    // One unit inside the edge: 127 for the 256 grid and 69 for the district.
    const float h = size / 2 - 1;
    // Two diagonals and two nearly straight crossings, used in turn by the timed loop.
    const Vector3 pairs[][2] = {
        {{-h, 0, -h}, {h, 0, h}}, {{h, 0, -h}, {-h, 0, h}}, {{-h, 0, 0}, {h, 0, 3}}, {{0, 0, -h}, {5, 0, h}}};
    long expanded = 0;
    size_t next = 0;
    for (auto _ : state) {
        const PathFinding::Search s = finder->FindPath(pairs[next][0], pairs[next][1]);
        expanded += s.expanded;
        next = (next + 1) % std::size(pairs);
    }
    state.counters["expansions"] = benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
    state.counters["cells"] = grid->MaxSize();
    Engine::Shutdown();
}

void AddGrid(float size) {
    GameObject* go = GameObject::Create("A*");
    Grid* grid = go->AddComponent<Grid>();
    grid->unwalkableMask = 1 << kBuildingLayer;
    grid->gridWorldSize = {size, size};
    // Cells are twice the radius, 1 unit wide, so a size of 256 gives 256 by 256 cells.
    grid->nodeRadius = 0.5f;
    grid->walkableRegions = {{1, 0}};
    go->AddComponent<PathFinding>();
}

void BM_GridAStar256(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    SceneManager::AddScene("Grid", [] {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->set_position({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->set_size({256, 1, 256});
        // Scattered walls, the same every run.
        Random::InitState(7);
        for (int i = 0; i < 700; ++i) {
            GameObject* wall = GameObject::Create("Wall");
            wall->set_layer(kBuildingLayer);
            // Braces evaluate their elements left to right, so x is drawn before z and the seed
            // gives the same layout with any compiler. At y = 1 a wall of height 2 stands on the
            // ground.
            wall->transform()->set_position({Random::Range(-120.0f, 120.0f), 1, Random::Range(-120.0f, 120.0f)});
            const bool alongX = Random::Range(0, 2) == 1;
            const float length = Random::Range(3.0f, 14.0f);
            wall->AddComponent<BoxCollider>()->set_size(alongX ? Vector3(length, 2, 1) : Vector3(1, 2, length));
        }
        // Added last, so the ground and walls already exist when the grid looks for obstacles.
        AddGrid(256);
    });
    SceneManager::LoadScene("Grid");
    RunGridSearches(state, 256);
}
BENCHMARK(BM_GridAStar256)->Unit(benchmark::kMillisecond);

void BM_GridAStarDistrict(benchmark::State& state) {
    LoadDistrict();
    // AddGrid is not called here: the grid and path finder come with the loaded layout, and the
    // size passed only places the end points.
    RunGridSearches(state, kDistrict);
}
BENCHMARK(BM_GridAStarDistrict)->Unit(benchmark::kMillisecond);

}  // namespace
