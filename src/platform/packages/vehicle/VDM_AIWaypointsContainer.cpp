/*
 * Treats the live waypoints as a chain of straight segments and answers route questions by
 * measuring along it. Points takes a snapshot of the positions, FindNearest projects a place onto
 * each segment in turn, and the waypoint and distance queries read its result. The snapshot is
 * rebuilt for each such call, so moved waypoints count at once and each query costs time in
 * proportion to the route's size.
 */
#include "platform/packages/vehicle/VDM_AIWaypointsContainer.h"

#include "platform/math/Mathf.h"

namespace engine {

std::vector<VDM_AIWaypointsContainer::Point> VDM_AIWaypointsContainer::Points() const {
    std::vector<Point> points;
    points.reserve(waypoints.size());
    // The original index travels with each position, because skipping an empty entry makes places
    // in the snapshot differ from places in waypoints.
    for (size_t i = 0; i < waypoints.size(); ++i)
        if (waypoints[i]) points.push_back({static_cast<int>(i), waypoints[i]->position()});
    return points;
}

int VDM_AIWaypointsContainer::NextIndex(int index) const {
    const int count = Count();
    // An empty route gives -1, while a negative index on a route with points starts it at 0.
    if (count == 0 || index < 0) return count == 0 ? -1 : 0;
    if (index + 1 < count) return index + 1;
    return closedLoop ? 0 : -1;
}

VDM_AIWaypointsContainer::Nearest VDM_AIWaypointsContainer::FindNearest(Vector3 position,
                                                                         const std::vector<Point>& points) const {
    Nearest best;
    const int count = static_cast<int>(points.size());
    // Four points make four segments on a closed route and three on an open one.
    const int segments = closedLoop ? count : count - 1;
    if (count < 2) return best;
    float bestDistance = Mathf::Infinity;
    float start = 0.0f;
    for (int i = 0; i < segments; ++i) {
        const Vector3 a = points[static_cast<size_t>(i)].position;
        const Vector3 b = points[static_cast<size_t>((i + 1) % count)].position;
        const Vector3 ab = b - a;
        const float length = ab.magnitude();
        // The share of the segment at which the position projects, held to its two ends;
        // coincident points would divide by zero, so they give 0. With points at 0, 10 and 30 m on
        // a line and a position beside 15 m, segment 1 gives t = 0.25 and along = 10 + 0.25 * 20 =
        // 15.
        const float t = length > 0.0f ? Mathf::Clamp01(Vector3::Dot(position - a, ab) / (length * length)) : 0.0f;
        const float distance = Vector3::Distance(position, a + ab * t);
        if (distance < bestDistance) {
            bestDistance = distance;
            best.segment = i;
            best.along = start + t * length;
        }
        start += length;
    }
    return best;
}

int VDM_AIWaypointsContainer::NextWaypoint(Vector3 position) const {
    const std::vector<Point> points = Points();
    const Nearest nearest = FindNearest(position, points);
    if (nearest.segment < 0) return -1;
    // The remainder matters only for the closing segment, whose end is point 0.
    return points[static_cast<size_t>(nearest.segment + 1) % points.size()].index;
}

float VDM_AIWaypointsContainer::DistanceAlong(Vector3 position) const {
    return FindNearest(position, Points()).along;
}

float VDM_AIWaypointsContainer::Length() const {
    const std::vector<Point> points = Points();
    const size_t count = points.size();
    if (count < 2) return 0.0f;
    float length = 0.0f;
    for (size_t i = 0; i + 1 < count; ++i) length += Vector3::Distance(points[i].position, points[i + 1].position);
    if (closedLoop) length += Vector3::Distance(points[count - 1].position, points[0].position);
    return length;
}

float VDM_AIWaypointsContainer::SpeedLimit(int index) const {
    if (index < 0 || index >= static_cast<int>(speedLimits.size())) return 0.0f;
    const float limit = speedLimits[static_cast<size_t>(index)];
    return limit > 0.0f ? limit : 0.0f;
}

}  // namespace engine
