#pragma once
// WalkPath: a crowd path. Control points laid out in the scene are widened into numberOfWays
// parallel lanes lineSpacing apart (lane 0 on the line for an odd count, half a spacing off it
// for an even one; the others alternate sides at growing distances). Every lane starts and
// ends with a repeated point, so a lane of n control points holds n + 2 points. The kinds of
// path (pedestrians, vehicles, bicycles) say how they are populated.
#include <array>
#include <list>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class SpawnPoint;

enum class PathType { PeoplePath, VehiclePath, BcyclesGyroPath };

class WalkPath : public engine::MonoBehaviour {
public:
    enum class EnumDir { Forward, Backward, HugLeft, HugRight, WeaveLeft, WeaveRight };

    std::vector<float> _distances;
    bool inverseDrawOrder = true;
    int numberOfWays = 1;
    float lineSpacing = 1.0f;
    float Density = 0.2f;
    float _minimalObjectLength = 1.0f;
    bool loopPath = false;
    EnumDir direction = EnumDir::Forward;
    // The control points: their count comes from pathPoint, their places from the objects of
    // pathPointTransform where there is one.
    std::vector<engine::Vector3> pathPoint;
    std::vector<engine::Ref<engine::Transform>> pathPointTransform;
    std::vector<engine::Ref<SpawnPoint>> SpawnPoints;
    engine::Ref<engine::GameObject> parent;
    ::PathType PathType = ::PathType::PeoplePath;
    std::array<int, 2> pointLength{0, 0};
    std::vector<bool> _forward;
    std::vector<std::vector<engine::Vector3>> points;  // [lane][index]
    bool IsActive = true;
    float highToSpawn = 1.0f;

    virtual void CreateSpawnPoints() = 0;
    virtual void SpawnOnePeople(int w, bool forward) = 0;
    virtual std::list<int> SpawnPeople(int count) = 0;

    void DrawCurved(bool withDraw = false);
    int Lanes() const { return static_cast<int>(points.size()); }
    engine::Vector3 getNextPoint(int w, int index) const { return points[w][index]; }
    engine::Vector3 getStartPoint(int w) const { return points[w][1]; }
    // Every lane has the same count.
    int getPointsTotal(int /*w*/) const { return pointLength[0]; }
    // Whether lane w exists and holds index.
    bool HasPoint(int w, int index) const;

    // The place at distance d along route (wrapped round the lane's length) and the index of
    // the route point after it, from _distances of the lane last measured.
    engine::Vector3 GetRoutePosition(const std::vector<engine::Vector3>& route, float distance, int pointCount,
                                     bool loop) const;
    int GetRoutePoint(float distance, int wayIndex, int pointCount, bool forward, bool loop) const;

protected:
    int ControlPointCount() const { return static_cast<int>(pathPoint.size()); }
    engine::Vector3 ControlPoint(int i) const;
    // Measures lane w into _distances and gives its route of m points.
    std::vector<engine::Vector3> MeasureLane(int w, int m);

private:
    int RouteIndex(float distance) const;
    float Wrap(float distance) const;
};
