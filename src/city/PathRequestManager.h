#pragma once
// PathRequestManager: the queue of path requests on the walk grid's object. One search runs at
// a time (the cells carry its state); each requester is called back, at least a frame later,
// with the waypoints and whether a path was found.
#include <functional>
#include <queue>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class PathFinding;

using PathCallback = std::function<void(std::vector<engine::Vector3>, bool)>;

struct PathRequest {
    engine::Vector3 pathStart;
    engine::Vector3 pathEnd;
    PathCallback callback;
};

class PathRequestManager : public engine::MonoBehaviour {
public:
    void Awake() override;
    static void RequestPath(engine::Vector3 pathStart, engine::Vector3 pathEnd, PathCallback callback);
    void FinishedProcessingPath(std::vector<engine::Vector3> path, bool success);

    static inline engine::Ref<PathRequestManager> instance;

private:
    void TryProcessNext();

    std::queue<PathRequest> pathRequestQueue;
    PathRequest currentPathRequest;
    engine::Ref<PathFinding> pathfinding;
    bool isProcessingPath = false;
};
