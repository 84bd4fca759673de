#pragma once
// VDM_AIWaypointsContainer: a route for AI drivers, the ordered waypoints of one lane or race
// loop, open (it ends at the last point) or closed (the last point leads back to the first),
// with an optional speed limit per point. Answers which point comes next and how far along
// the route a place lies.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class VDM_AIWaypointsContainer : public MonoBehaviour {
public:
    std::vector<Ref<Transform>> waypoints;
    bool closedLoop = true;
    // km/h per waypoint, in waypoint order; 0, or no entry, is no limit.
    std::vector<float> speedLimits;

    int Count() const { return static_cast<int>(waypoints.size()); }
    // The point after index: wraps to 0 on a closed route, -1 past the end of an open one.
    int NextIndex(int index) const;
    // The point a driver at position heads for: the end of the stretch of route nearest to it
    // (-1 when the route has fewer than two live points).
    int NextWaypoint(Vector3 position) const;
    // Metres from the first point along the route to where position is nearest the route.
    float DistanceAlong(Vector3 position) const;
    // The whole route's length (with the closing stretch on a closed route).
    float Length() const;
    float SpeedLimit(int index) const;

private:
    struct Nearest {
        int segment = -1;  // stretch from point segment to NextIndex(segment)
        float along = 0.0f;  // route distance at the nearest place
    };
    struct Point {
        int index;  // in waypoints
        Vector3 position;
    };
    // The live waypoints: destroyed ones are stepped over.
    std::vector<Point> Points() const;
    Nearest FindNearest(Vector3 position, const std::vector<Point>& points) const;
};

}  // namespace engine
