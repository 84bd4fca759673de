#pragma once
// SplineWalker: moves its object along a spline at speed (in the spline's units a second),
// once, round and round, or back and forth. normalizedPosition is where it is (0 the start,
// 1 the end); Restart takes it back to startNormalizedPosition; SetSpline puts it on another
// spline at the same normalised place.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/packages/spline/Spline.h"

namespace engine {

enum class SplineWalkerMode { Once, Loop, PingPong };

class SplineWalker : public MonoBehaviour {
public:
    Ref<Spline> spline;
    float speed = 1.0f;
    SplineWalkerMode mode = SplineWalkerMode::Loop;
    bool lookForward = true;
    float startNormalizedPosition = 0.0f;
    float normalizedPosition = 0.0f;

    void Start() override;
    void Update() override;

    void Restart();
    void SetSpline(Spline* value);
    bool goingForward() const { return goingForward_; }

private:
    void Place();

    bool goingForward_ = true;
};

}  // namespace engine
