/*
 * Builds the parallel lanes of a path from its control points and turns a distance along a lane
 * into a place on it. DrawCurved has to run first, since it fills points. MeasureLane then stores
 * the running lengths of one lane in _distances and returns its route, and the distance lookups
 * work from those lengths. Measuring another lane overwrites them, so a route has to be used with
 * its own measurement.
 */
#include "city/WalkPath.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using namespace engine;

namespace {
constexpr float kMinLineSpacing = 0.6f;
}

Vector3 WalkPath::ControlPoint(int i) const {
    const size_t at = static_cast<size_t>(i);
    if (at < pathPointTransform.size() && pathPointTransform[at]) return pathPointTransform[at]->position();
    return pathPoint[at];
}

bool WalkPath::HasPoint(int w, int index) const {
    return w >= 0 && w < Lanes() && index >= 0 && index < static_cast<int>(points[static_cast<size_t>(w)].size());
}

void WalkPath::DrawCurved(bool /*withDraw*/) {
    numberOfWays = std::max(numberOfWays, 1);
    lineSpacing = std::max(lineSpacing, kMinLineSpacing);
    _forward.assign(static_cast<size_t>(numberOfWays), true);
    for (int w = 0; w < numberOfWays; ++w) {
        bool forward = true;
        // For lanes 0 to 3, HugLeft gives forward, back, forward, back and WeaveLeft forward,
        // back, back, forward; HugRight and WeaveRight are their opposites.
        switch (direction) {
            case EnumDir::Forward: forward = true; break;
            case EnumDir::Backward: forward = false; break;
            case EnumDir::HugLeft: forward = w % 2 == 0; break;
            case EnumDir::HugRight: forward = w % 2 == 1; break;
            case EnumDir::WeaveLeft: forward = !(w % 4 == 1 || w % 4 == 2); break;
            case EnumDir::WeaveRight: forward = w % 4 == 1 || w % 4 == 2; break;
        }
        _forward[static_cast<size_t>(w)] = forward;
    }
    const int n = ControlPointCount();
    points.clear();
    if (n < 2) return;
    points.assign(static_cast<size_t>(numberOfWays), std::vector<Vector3>(static_cast<size_t>(n + 2)));
    pointLength[0] = n + 2;
    for (int i = 0; i < n; ++i) {
        const Vector3 p = ControlPoint(i);
        // Both differences point backwards along the path. At an open end the missing neighbour
        // counts as zero, so the one segment there sets the direction alone; on a loop the first
        // and last points are neighbours.
        const Vector3 before = i > 0 ? ControlPoint(i - 1) - p : (loopPath ? ControlPoint(n - 1) - ControlPoint(0) : Vector3::zero());
        const Vector3 after = i < n - 1 ? p - ControlPoint(i + 1) : (loopPath ? ControlPoint(n - 1) - ControlPoint(0) : Vector3::zero());
        // Equal neighbours give no direction: the lanes then meet on the control point.
        const Vector3 perp = (Quaternion::Euler(0, 90, 0) * (before + after)).normalized();
        const Vector3 lane0 = numberOfWays % 2 == 1 ? p : p + perp * (lineSpacing / 2.0f);
        for (int k = 0; k < numberOfWays; ++k) {
            // Integer division gives the sides 0, -1, 1, -2, 2. With 4 lanes at spacing 1 and the
            // half step in lane0, the offsets are 0.5, -0.5, 1.5, -1.5.
            const float side = (k % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>((k + 1) / 2);
            points[static_cast<size_t>(k)][static_cast<size_t>(i + 1)] = lane0 + perp * (lineSpacing * side);
        }
    }
    for (auto& lane : points) {
        lane.front() = lane[1];
        lane.back() = lane[static_cast<size_t>(n)];
    }
}

// A loop of n points needs m = n + 1: lane[m] is then the repeated last point, and the final
// stretch leads from it back to lane[1]. A square with sides of 10 gives 0, 10, 20, 30, 40 for m =
// 5.
std::vector<Vector3> WalkPath::MeasureLane(int w, int m) {
    const auto& lane = points[static_cast<size_t>(w)];
    _distances.assign(static_cast<size_t>(m), 0.0f);
    for (int k = 1; k < m; ++k) {
        const bool closing = loopPath && k == m - 1;
        const Vector3 to = closing ? lane[1] : lane[static_cast<size_t>(k + 1)];
        const Vector3 from = closing ? lane[static_cast<size_t>(m)] : lane[static_cast<size_t>(k)];
        _distances[static_cast<size_t>(k)] = _distances[static_cast<size_t>(k - 1)] + Vector3::Distance(from, to);
    }
    std::vector<Vector3> route(lane.begin() + 1, lane.begin() + m);
    route.push_back(loopPath ? lane[1] : lane[static_cast<size_t>(m)]);
    return route;
}

float WalkPath::Wrap(float distance) const {
    const float total = _distances.empty() ? 0.0f : _distances.back();
    if (!(total > 0.0f)) return 0.0f;  // a lane of no length: everything stands at its start
    // With a total of 40, 45 becomes 5; fmod keeps the sign, so -5 stays -5 until the total is
    // added and gives 35.
    float d = std::fmod(distance, total);
    if (d < 0.0f) d += total;
    return d;
}

int WalkPath::RouteIndex(float distance) const {
    const float d = Wrap(distance);
    for (size_t k = 0; k < _distances.size(); ++k)
        if (_distances[k] >= d) return static_cast<int>(k);
    return static_cast<int>(_distances.size()) - 1;
}

Vector3 WalkPath::GetRoutePosition(const std::vector<Vector3>& route, float distance, int pointCount,
                                   bool /*loop*/) const {
    const float d = Wrap(distance);
    const int k = RouteIndex(distance);
    // At distance 0, k is 0 and j wraps to the last point: with a total of 40, t is -40 / -40 = 1,
    // which is still route[0]. pointCount has to match the size of _distances.
    const int j = (k - 1 + pointCount) % pointCount;
    const float span = _distances[static_cast<size_t>(k)] - _distances[static_cast<size_t>(j)];
    // Two equal points leave no span between them: the place is the point itself.
    if (span == 0.0f) return route[static_cast<size_t>(k)];
    const float t = (d - _distances[static_cast<size_t>(j)]) / span;
    return Vector3::Lerp(route[static_cast<size_t>(j)], route[static_cast<size_t>(k)], t);
}

int WalkPath::GetRoutePoint(float distance, int /*wayIndex*/, int /*pointCount*/, bool /*forward*/,
                            bool /*loop*/) const {
    return RouteIndex(distance);
}
