/*
 * Checks the questions a waypoint route answers: its length, the next index, the waypoint to head
 * for from a position, and the distance covered along the route. SetUp lays out four corners, and
 * the tests switch closedLoop, speed limits and the points themselves. Positions are matched to
 * the nearest stretch, and whether the closing stretch counts depends on closedLoop.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/packages/vehicle/VDM_AIWaypointsContainer.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

// A 10 m by 10 m square route: (0,0) -> (10,0) -> (10,10) -> (0,10).
class WaypointsContainerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        route = GameObject::Create("Route")->AddComponent<VDM_AIWaypointsContainer>();
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 10), Vector3(0, 0, 10)}) {
            GameObject* point = GameObject::Create("Waypoint");
            point->transform()->SetParent(route->transform(), false);
            point->transform()->set_position(p);
            // The order in this list is the order of the route; the indices expected below refer
            // to it.
            route->waypoints.push_back(point->transform());
        }
    }
    VDM_AIWaypointsContainer* route = nullptr;
};

TEST_F(WaypointsContainerTest, AnswersNextPointsAndDistancesOnOpenAndClosedRoutes) {
    struct Case {
        bool closed;
        float length;
        int afterLast;
        Vector3 at;
        int next;
        float along;
    };
    // Distances add up the stretches before the nearest point: (11, 0, 4) is 10 + 4 = 14, and (-1,
    // 0, 6) on the closed route is 30 + 4 = 34. On the open route that same position is nearest to
    // the last point, at 30.
    const Case cases[] = {
        {true, 40, 0, {5, 0, -1}, 1, 5},      // beside the first stretch
        {true, 40, 0, {11, 0, 4}, 2, 14},     // beside the second
        {true, 40, 0, {-1, 0, 6}, 0, 34},     // on the closing stretch: heads back to the start
        {false, 30, -1, {-1, 0, 6}, 3, 30},   // no closing stretch on an open route: nearest is its end
        {false, 30, -1, {3, 0, 12}, 3, 27},   // the last stretch ends the route
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "closed " << c.closed << " at " << c.at.x << "," << c.at.z);
        route->closedLoop = c.closed;
        EXPECT_FLOAT_EQ(route->Length(), c.length);
        EXPECT_EQ(route->NextIndex(0), 1);
        EXPECT_EQ(route->NextIndex(3), c.afterLast);
        EXPECT_EQ(route->NextWaypoint(c.at), c.next);
        EXPECT_NEAR(route->DistanceAlong(c.at), c.along, 1e-4f);
    }
}

TEST_F(WaypointsContainerTest, SpeedLimitsAreOptionalPerPointAndDestroyedPointsAreSteppedOver) {
    // Two limits for four points: index 3 has no entry and -1 is no index, and both give 0, as
    // does the entry that is itself 0.
    route->speedLimits = {0, 40};
    EXPECT_EQ(route->SpeedLimit(0), 0.0f);
    EXPECT_EQ(route->SpeedLimit(1), 40.0f);
    EXPECT_EQ(route->SpeedLimit(3), 0.0f);
    EXPECT_EQ(route->SpeedLimit(-1), 0.0f);

    route->closedLoop = false;
    // The dead entry stays in the list, so later indices do not shift: the next waypoint is 2, not
    // 1.
    Object::DestroyImmediate(route->waypoints[1]->gameObject());
    EXPECT_NEAR(route->Length(), 10.0f + std::sqrt(200.0f), 1e-4f);  // start, then straight to (10,10)
    EXPECT_EQ(route->NextWaypoint({4, 0, 3}), 2);
    // With no points left, the index answers are -1 and the distance is 0.
    route->waypoints.clear();
    EXPECT_EQ(route->NextWaypoint({4, 0, 3}), -1);
    EXPECT_EQ(route->DistanceAlong({4, 0, 3}), 0.0f);
    EXPECT_EQ(route->NextIndex(0), -1);
}

}  // namespace
