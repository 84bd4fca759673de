#pragma once
// MovePath: a walker's cursor on its crowd path: the lane, the direction, the lane point it
// walks to and its own fixed sideways offset.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class WalkPath;

class MovePath : public engine::MonoBehaviour {
public:
    float _walkPointThreshold = 0.5f;
    int w = 0;
    bool forward = true;
    engine::Ref<WalkPath> walkPath;
    engine::Vector3 finishPos;
    engine::Vector3 nextFinishPos;
    int targetPoint = 0;
    int targetPointsTotal = 0;
    float randXFinish = 0.0f;
    float randZFinish = 0.0f;
    bool loop = false;

    void InitStartPosition(int _w, int _i, bool _loop, bool _forward);
    void SetLookPosition();
    // Crosses onto the path the crossing at fromPoint leads to. A crossing into a path that
    // has no lane w, or whose lanes do not reach that point, is not taken: the walker stays on its path.
    void ChangePath(int fromPoint);
    WalkPath* GetWalkPath() const { return walkPath.get(); }
};
