/*
 * Checks navigation on one small town, first the built mesh and its path queries, then agents that
 * walk on it. The fixture loads the town anew for every test, so a test may switch surfaces off or
 * rebuild the mesh without upsetting the next. Agent tests mostly run in the same order: place a
 * walker, step once, give a destination, step on, then read position, velocity or remaining
 * distance. The mesh behind the static NavMesh calls is shared, which is why switching a surface
 * off shows in agents that were never touched.
 */
#include <gtest/gtest.h>


#include "platform/nav/detail/NavWorld.h"
#include "NavScene.h"

using namespace navtest;

namespace {

TEST_F(NavTest, MeshHoldsTheAreasAndIsRebuiltTheSame) {
    ASSERT_TRUE(NavMesh::HasData());
    EXPECT_EQ(AreaUnder({0, 0, 20}), 1 << NavMesh::SidewalkArea);
    EXPECT_EQ(AreaUnder({-15, 0, -25}), 1 << NavMesh::RoadArea);
    // This point lies under both the Road and the Crossing slab, whose tops are level at y = 0, so
    // the crossing has to win the overlap.
    EXPECT_EQ(AreaUnder({0, 0, -25}), 1 << NavMesh::CrossingArea);
    EXPECT_EQ(AreaUnder({0, 0, -33}), 1 << NavMesh::SidewalkArea);
    NavMeshHit hit;
    // The block's top is at y = 10 and the search radius is 1, so the ground ten below cannot be
    // found by mistake.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 10, 0}, hit, 1.0f, NavMesh::AllAreas)) << "no mesh on the block's roof";
    EXPECT_EQ(NavMesh::GetAreaFromName("Road"), NavMesh::RoadArea);
    EXPECT_EQ(NavMesh::GetAreaFromName("Moat"), -1);

    const NavMeshTriangulation first = NavMesh::CalculateTriangulation();
    // Two empty meshes would also compare equal, so the first must hold something before the
    // comparison means anything.
    ASSERT_FALSE(first.indices.empty());
    ASSERT_TRUE(GameObject::Find("NavMesh")->GetComponent<NavMeshSurface>()->BuildNavMesh());
    const NavMeshTriangulation again = NavMesh::CalculateTriangulation();
    // Stops the test on a size mismatch, since the loop indexes both vertex lists with the same i.
    // The coordinates are then compared exactly, without a tolerance: a rebuild from unchanged
    // geometry must give the same floats.
    ASSERT_EQ(again.vertices.size(), first.vertices.size());
    for (size_t i = 0; i < first.vertices.size(); ++i) {
        EXPECT_EQ(again.vertices[i].x, first.vertices[i].x);
        EXPECT_EQ(again.vertices[i].y, first.vertices[i].y);
        EXPECT_EQ(again.vertices[i].z, first.vertices[i].z);
    }
    EXPECT_EQ(again.areas, first.areas);
}

TEST_F(NavTest, PathCornersGoRoundTheBlockAndKeepToTheAreas) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-20, 0, 0}, {20, 0, 0}, kPeople, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, the two corners of one side of the block (each cut by the walkable edge), end.
    ASSERT_EQ(path.corners.size(), 6u);
    // The corner's own y is put into the expected value, so only x and z are really checked.
    EXPECT_EQ(path.corners.front(), Vector3(-20, path.corners.front().y, 0));
    EXPECT_EQ(path.corners.back(), Vector3(20, path.corners.back().y, 0));
    // Start and end both lie on z = 0, so going north or south of the block is equally long and
    // either is accepted. The sign of the first inner corner tells which way was taken.
    const float side = path.corners[1].z > 0 ? 1.0f : -1.0f;
    for (size_t i = 1; i + 1 < path.corners.size(); ++i) {
        const Vector3 c = path.corners[i];
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.z);
        // Folds all four inner corners onto the block corner (10, 10) and wants each 0.5 to 1.0
        // away from it. A corner at (-10.5, -10.5) on the south side folds to (10.5, 10.5), which
        // is about 0.71 away.
        EXPECT_NEAR(Vector3::Distance({std::abs(c.x), 0, c.z * side}, {10, 0, 10}), 0.75f, 0.25f);
        EXPECT_FALSE(std::abs(c.x) < 10 && std::abs(c.z) < 10);
    }

    // Across the road people take the crossing; a car may not start off the road at all.
    ASSERT_TRUE(NavMesh::CalculatePath({-20, 0, -15}, {-20, 0, -33}, kPeople, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Counts the samples that fall on the road, so that the check inside the loop cannot pass by
    // never running.
    int onRoad = 0;
    for (size_t i = 1; i < path.corners.size(); ++i)
        for (float t = 0; t <= 1.0f; t += 0.05f) {
            const Vector3 p = Vector3::Lerp(path.corners[i - 1], path.corners[i], t);
            // The road spans z -30 to -20. The band is 0.1 narrower at both ends, so samples on
            // the border with the sidewalks are not held to the crossing's width.
            if (p.z >= -29.9f && p.z <= -20.1f) {
                ++onRoad;
                EXPECT_LE(std::abs(p.x), 3.0f) << "on the road beside the crossing at " << p.x << "," << p.z;
            }
        }
    EXPECT_GT(onRoad, 0);
    // The path object still holds the complete route from above, so the two checks after this also
    // show that a failed call clears old corners and status.
    EXPECT_FALSE(NavMesh::CalculatePath({-20, 0, 0}, {20, 0, -25}, kCars, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavTest, AgentsReachTheirDestinationOnTheirOwnAreas) {
    struct Case {
        const char* name;
        Vector3 from, to;
        int mask;
        float seconds;
    };
    const Case cases[] = {
        {"pedestrian round the block", {-20, 0, 0}, {20, 0, 0}, kPeople, 25},
        {"pedestrian over the crossing", {-20, 0, -15}, {-20, 0, -33}, kPeople, 25},
        {"car along the road, over the crossing", {-25, 0, -25}, {25, 0, -25}, kCars, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* agent = Walker(c.name, c.from, c.mask);
        Step();
        ASSERT_TRUE(agent->isOnNavMesh());
        ASSERT_TRUE(agent->SetDestination(c.to));
        bool keptToAreas = true;
        // Ends on arrival or when the case's simulated time runs out. The distance check after the
        // loop tells the two apart.
        for (float t = 0; t < c.seconds && Vector3::Distance(agent->transform()->position(), c.to) > 0.3f;
             t += kFrame) {
            Step();
            const Vector3 p = agent->transform()->position();
            // Asks for the flags of the area rather than its own bit. On the crossing the area bit
            // is the crossing's, which kCars lacks, so the car case passes only if the crossing's
            // flags also share a bit with the road mask.
            keptToAreas = keptToAreas && (FlagsUnder(p) & c.mask) != 0;
            ASSERT_FALSE(std::abs(p.x) < 10 && std::abs(p.z) < 10) << "walked into the block";
        }
        EXPECT_LT(Vector3::Distance(agent->transform()->position(), c.to), 0.3f);
        EXPECT_TRUE(keptToAreas);
        EXPECT_LT(agent->remainingDistance(), 0.5f);
        // Clears this walker away before the next case, so that it cannot stand in the next one's
        // route.
        Object::Destroy(agent->gameObject());
        Step();
    }
}

TEST_F(NavTest, AnOffMeshDestinationStopsTheAgentAtTheNearestPoint) {
    NavMeshAgent* agent = Walker("Walker", {-20, 0, 0}, kPeople);
    Step();
    // The call succeeds although the point is off the mesh. The nearest wall is the west one at x
    // = -10, 4 away, against 9 for the north wall, so the agent should end up west of the block
    // with z still near 1.
    ASSERT_TRUE(agent->SetDestination({-6, 0, 1}));  // inside the block
    StepSeconds(20);
    const Vector3 p = agent->transform()->position();
    // Beside the wall nearest the destination, as close as the agent's radius lets it come.
    EXPECT_NEAR(p.x, -10.6f, 0.5f);
    // Narrows the tolerance above to one side: together they allow x from -11.1 to -10.5, so the
    // agent may stop a little short but not press into the wall.
    EXPECT_LT(p.x, -10.5f);
    EXPECT_NEAR(p.z, 1.0f, 0.2f);
    EXPECT_LT(agent->velocity().magnitude(), 0.1f);
}

TEST_F(NavTest, AnAgentChasingATargetSetEveryStepCatchesUpRoundTheBlock) {
    NavMeshAgent* chaser = Walker("Chaser", {-20, 0, 0}, kPeople);
    chaser->set_speed(5);
    Step();
    Vector3 target(20, 0, -5);
    float closest = 1e9f;
    // With sixty steps to the second this lasts 20 seconds and takes the target from z = -5 to
    // about z = 15, past the whole time the chaser needs to round the block.
    for (int i = 0; i < 20 * 60; ++i) {
        target = target + Vector3(0, 0, 1.0f * kFrame);  // 1 m/s north along x = 20
        ASSERT_TRUE(chaser->SetDestination(target));
        // Once under way the route's end slides with the target: no planning from scratch.
        if (i > 0) {
            ASSERT_FALSE(chaser->pathPending()) << i;
            // The town is only 60 by 66, so a remaining distance of 100 or more would mean an
            // infinite or broken value rather than a real route.
            ASSERT_LT(chaser->remainingDistance(), 100.0f) << i;
        }
        Step();
        closest = std::min(closest, Vector3::Distance(chaser->transform()->position(), target));
        const Vector3 p = chaser->transform()->position();
        ASSERT_FALSE(std::abs(p.x) < 10 && std::abs(p.z) < 10);
    }
    // Judges the nearest approach of the whole chase, not the last frame, because the target keeps
    // moving.
    EXPECT_LT(closest, 0.5f);
    EXPECT_NEAR(chaser->destination().z, target.z, 1e-4f);
}

// The current mesh belongs to the surface that put it in place last. Switching off an older
// surface must leave it alone, and switching off its owner must remove it.
TEST_F(NavTest, AnotherSurfacesMeshOutlivesTheFirstSurface) {
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<NavMeshSurface>();
    EXPECT_TRUE(NavMesh::HasData());
    GameObject::Find("NavMesh")->SetActive(false);
    EXPECT_TRUE(NavMesh::HasData()) << "the first surface's mesh was already replaced";
    second->SetActive(false);
    EXPECT_FALSE(NavMesh::HasData());
}

TEST_F(NavTest, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    NavMeshAgent* agent = Walker("Walker", {-20, 0, 20}, kPeople);
    agent->set_stoppingDistance(4);
    Step();
    ASSERT_TRUE(agent->SetDestination({20, 0, 20}));
    StepSeconds(20);
    // The destination is x = 20 and the stopping distance 4, so the walk ends near 20 - 4 = 16.
    // The remaining distance still counts to the true destination and therefore settles near 4
    // instead of 0.
    EXPECT_NEAR(agent->transform()->position().x, 16, 0.8f);
    EXPECT_NEAR(agent->remainingDistance(), 4.0f, 0.8f);
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
}

// Min distance between two agents walking towards each other's start along z = 20.
float ClosestPass(NavMeshAgent* a, NavMeshAgent* b, float seconds, float dt) {
    // Starts far above any real distance, so the first step sets it. Distances are taken from
    // centre to centre after each step, and passes quicker than one step dt can be missed.
    float closest = 1e9f;
    for (float t = 0; t < seconds; t += dt) {
        engine::Engine::Step(dt);
        closest = std::min(closest, Vector3::Distance(a->transform()->position(), b->transform()->position()));
    }
    return closest;
}

TEST_F(NavTest, TwoAgentsCrossingPathsAvoidEachOther) {
    NavMeshAgent* a = Walker("A", {-15, 0, 20}, kPeople);
    // The 0.1 offset in z keeps the two from meeting exactly head-on, where neither side would be
    // favoured. Without avoidance they would pass about 0.1 apart, far below the 0.8 asked for.
    NavMeshAgent* b = Walker("B", {15, 0, 20.1f}, kPeople);
    Step();
    ASSERT_TRUE(a->SetDestination({15, 0, 20}));
    ASSERT_TRUE(b->SetDestination({-15, 0, 20}));
    EXPECT_GT(ClosestPass(a, b, 15, kFrame), 0.8f);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {15, 0, 20}), 0.5f);
    EXPECT_LT(Vector3::Distance(b->transform()->position(), {-15, 0, 20}), 0.5f);
}

TEST_F(NavTest, ADisabledAgentLeavesTheCrowd) {
    // The enabled round is the control: it shows that a stander here does push the walker aside,
    // so the straight walk in the disabled round proves that the stander has left the crowd.
    for (bool standerEnabled : {true, false}) {
        SCOPED_TRACE(standerEnabled);
        NavMeshAgent* stander = Walker("Stander", {0, 0, 20}, kPeople);
        NavMeshAgent* walker = Walker("Walker", {-15, 0, 20}, kPeople);
        Step();
        stander->set_enabled(standerEnabled);
        stander->transform()->set_position({0.5f, 0, 20});  // a disabled agent's body moved stays off the crowd
        EXPECT_EQ(stander->isOnNavMesh(), standerEnabled);
        ASSERT_TRUE(walker->SetDestination({15, 0, 20}));
        float sideways = 0;
        for (int i = 0; i < 15 * 60; ++i) {
            Step();
            // Keeps the largest departure from the straight line z = 20 on which the walker starts
            // and ends.
            sideways = std::max(sideways, std::abs(walker->transform()->position().z - 20));
        }
        if (standerEnabled)
            EXPECT_GT(sideways, 0.5f) << "walked round the stander";
        else
            EXPECT_LT(sideways, 0.05f) << "walked straight through its place";
        // Both go before the next round, or the enabled stander would still be in the way when the
        // disabled one is tried.
        Object::Destroy(stander->gameObject());
        Object::Destroy(walker->gameObject());
        Step();
    }
}

TEST_F(NavTest, WithPositionUpdatingOffTheOwnerMovesTheBody) {
    NavMeshAgent* agent = Walker("Officer", {-20, 0, 20}, kPeople);
    agent->updatePosition = false;
    Step();
    ASSERT_TRUE(agent->SetDestination({20, 0, 20}));
    Step(3);
    Transform* body = agent->transform();
    // Compared exactly, since the body must not be written at all while the agent's own position
    // moves on.
    EXPECT_EQ(body->position().x, -20.0f) << "the agent leaves the body alone";
    EXPECT_GT(agent->nextPosition().x, -20.0f);
    EXPECT_GT(agent->desiredVelocity().x, 0.0f);
    EXPECT_NEAR(agent->desiredVelocity().z, 0.0f, 0.01f);

    // The owner follows the agent; moving the body elsewhere does not drag the agent along.
    body->set_position({0, 0, 28});
    const Vector3 before = agent->nextPosition();
    Step();
    EXPECT_GT(agent->nextPosition().x, before.x);
    EXPECT_NEAR(agent->nextPosition().z, 20.0f, 0.05f);
    for (int i = 0; i < 20 * 60 && Vector3::Distance(body->position(), {20, 0, 20}) > 0.3f; ++i) {
        Step();
        // The first pass brings the body back from z = 28 to the agent. After that it follows one
        // step at a time until it arrives.
        body->set_position(agent->nextPosition());
    }
    EXPECT_LT(Vector3::Distance(body->position(), {20, 0, 20}), 0.3f);
    EXPECT_NEAR(agent->steeringTarget().x, 20.0f, 0.01f);
}

TEST_F(NavTest, MovingTheObjectOfAnAgentMovesTheAgent) {
    NavMeshAgent* agent = Walker("Navigator", {-20, 0, 20}, kPeople);
    // With no speed the agent cannot walk towards the destinations given below, so any change of
    // its position comes from moving the object.
    agent->set_speed(0);
    Step();
    struct Case {
        Vector3 to;
        bool onMesh;
    };
    // The cases build on each other: a small shift half a unit above the ground, a jump across the
    // road, a place inside the block that takes the agent off the mesh, and a return that must put
    // it back on.
    const Case cases[] = {{{-19, 0.5f, 20.5f}, true}, {{20, 0, -33}, true}, {{0, 0, 0}, false}, {{15, 0, 15}, true}};
    for (const Case& c : cases) {
        agent->transform()->set_position(c.to);
        // Asked at once, as a driver does before giving a destination: no error either way.
        EXPECT_EQ(agent->isOnNavMesh(), c.onMesh) << c.to.x << "," << c.to.z;
        if (agent->isOnNavMesh()) {
            EXPECT_TRUE(agent->SetDestination({20, 0, 20}));
        }
        Step();
        EXPECT_EQ(agent->isOnNavMesh(), c.onMesh) << c.to.x << "," << c.to.z;
        if (c.onMesh) {
            // The height is set to 0 because the agent sits on the mesh even where the object was
            // placed at y = 0.5.
            EXPECT_LT(Vector3::Distance(agent->nextPosition(), {c.to.x, 0, c.to.z}), 0.15f);
        }
    }
}

TEST_F(NavTest, ManyAgentsShareOneCrowdAndMeshRebuildsKeepThem) {
    std::vector<NavMeshAgent*> agents;
    // Lays out five rows of thirty on the plaza north of the block: i % 30 gives x from -28 to
    // 27.1, and the whole-number i / 30 gives z from 14 to 26. Agent 31 stands at (-26.1, 17).
    for (int i = 0; i < 150; ++i)
        agents.push_back(Walker("Many", {-28.0f + static_cast<float>(i % 30) * 1.9f, 0, 14.0f + (i / 30) * 3.0f},
                                kPeople));
    Step();
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->isOnNavMesh());
    for (NavMeshAgent* a : agents) a->SetDestination({0, 0, -33});
    Step(30);
    // Rebuilds while all are on their way. The count below is taken without a step between, so the
    // agents must be back on the new mesh as soon as the call returns.
    GameObject::Find("NavMesh")->GetComponent<NavMeshSurface>()->BuildNavMesh();
    int onMesh = 0;
    for (NavMeshAgent* a : agents) onMesh += a->isOnNavMesh() ? 1 : 0;
    EXPECT_EQ(onMesh, 150);
    // Either state will do: the route may have been kept or may be in planning again on the new
    // mesh.
    EXPECT_TRUE(agents[0]->hasPath() || agents[0]->pathPending());
    GameObject::Find("NavMesh")->SetActive(false);
    EXPECT_FALSE(NavMesh::HasData());
    EXPECT_FALSE(agents[0]->isOnNavMesh());
}

}  // namespace
