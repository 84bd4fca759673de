#pragma once
// Spline: a smooth curve (Catmull-Rom) through its control points, given in the object's
// local space, open or closed into a loop. Points along it are found by normalised distance
// (0 at the start, 1 at the end), so a walker at a steady rate moves at a steady speed.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/math/Vector3.h"

namespace engine {

class Spline : public MonoBehaviour {
public:
    std::vector<Vector3> points;
    bool loop = false;

    // World position and direction at normalised distance t (clamped to 0..1, wrapped on a loop).
    Vector3 GetPoint(float t) const;
    Vector3 GetDirection(float t) const;
    // Length in the object's local space.
    float Length() const;

private:
    Vector3 LocalAt(float u) const;  // u along the segments, 0 .. segment count
    int SegmentCount() const;
    // The segment parameter at normalised distance t, from a table of lengths.
    float ParameterAt(float t) const;
    const std::vector<float>& Table() const;

    mutable std::vector<Vector3> tablePoints_;  // the points the table was made for
    mutable bool tableLoop_ = false;
    mutable std::vector<float> table_;          // cumulative length at each sample
};

}  // namespace engine
