#pragma once
// The test town: a sidewalk plaza with a building block in its middle, a road south of it with
// a crossing, and a sidewalk beyond the road.
//
//   z  30 +---------------------------+
//         |         plaza             |
//      10 |       +-------+           |
//         |       | block |           |
//     -10 |       +-------+           |
//     -20 +-------------+--+----------+
//         |   road      |Xg|  road    |   crossing x -3..3
//     -30 +-------------+--+----------+
//         |         sidewalk          |
//     -36 +---------------------------+
//        x -30          0             30
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"

namespace navtest {

using namespace engine;

constexpr int kPeople = (1 << NavMesh::SidewalkArea) | (1 << NavMesh::CrossingArea);
constexpr int kCars = 1 << NavMesh::RoadArea;

// A box whose top lies at topY.
inline GameObject* Slab(const char* name, float x0, float x1, float z0, float z1, float topY, float height,
                        int area) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position({(x0 + x1) * 0.5f, topY - height * 0.5f, (z0 + z1) * 0.5f});
    go->AddComponent<BoxCollider>()->set_size({x1 - x0, height, z1 - z0});
    go->AddComponent<NavMeshModifier>()->area = area;
    return go;
}

inline void BuildTown() {
    Slab("Plaza", -30, 30, -20, 30, 0, 1, NavMesh::SidewalkArea);
    Slab("Road", -30, 30, -30, -20, 0, 1, NavMesh::RoadArea);
    Slab("Crossing", -3, 3, -30, -20, 0, 1, NavMesh::CrossingArea);
    Slab("Sidewalk", -30, 30, -36, -30, 0, 1, NavMesh::SidewalkArea);
    Slab("Block", -10, 10, -10, 10, 10, 10, NavMesh::NotWalkableArea);
    GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
}

inline NavMeshAgent* Walker(const char* name, Vector3 at, int areaMask) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->set_areaMask(areaMask);
    return agent;
}

// The area bit of the mesh under a point.
inline int AreaUnder(Vector3 p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, 1.0f, NavMesh::AllAreas) ? hit.mask : 0;
}

// The mask bits the mesh under a point answers to.
inline int FlagsUnder(Vector3 p) {
    const int bit = AreaUnder(p);
    for (int area = 0; area < NavMesh::AreaCount; ++area)
        if (bit == 1 << area) return NavMesh::AreaFlags(area);
    return 0;
}

class NavTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { LoadScene("Town", BuildTown); }
};

}  // namespace navtest
