/*
 * Runs path searches strictly one after another behind a static entry point. Requests wait in a
 * first-in, first-out queue, and TryProcessNext hands the front one to the PathFinding on the same
 * object only while no search is running. FinishedProcessingPath closes a search: it answers the
 * requester, then starts the next request.
 */
#include "city/PathRequestManager.h"

#include "city/PathFinding.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"

using namespace engine;

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset([] { PathRequestManager::instance = nullptr; });
}

void PathRequestManager::Awake() {
    instance = this;
    pathfinding = GetComponent<PathFinding>();
}

void PathRequestManager::RequestPath(Vector3 pathStart, Vector3 pathEnd, PathCallback callback) {
    if (!instance) {
        Debug::LogError("[PathRequestManager]: No path request manager in the scene; the path request is dropped.");
        return;
    }
    instance->pathRequestQueue.push(PathRequest{pathStart, pathEnd, std::move(callback)});
    instance->TryProcessNext();
}

void PathRequestManager::TryProcessNext() {
    // Without a PathFinding the requests stay queued and no callback runs.
    if (isProcessingPath || pathRequestQueue.empty() || !pathfinding) return;
    currentPathRequest = std::move(pathRequestQueue.front());
    pathRequestQueue.pop();
    // Set before the search starts, so a request made during that call queues up instead of
    // replacing currentPathRequest.
    isProcessingPath = true;
    pathfinding->StartFindPath(currentPathRequest.pathStart, currentPathRequest.pathEnd);
}

void PathRequestManager::FinishedProcessingPath(std::vector<Vector3> path, bool success) {
    // The callback may ask for the next path at once; it waits behind this one's end.
    PathCallback callback = std::move(currentPathRequest.callback);
    if (callback) callback(std::move(path), success);
    isProcessingPath = false;
    TryProcessNext();
}
