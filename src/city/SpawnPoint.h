#pragma once
// SpawnPoint: the trigger box at the start of a lane of a crowd path. Walkers that finish the
// path queue a request here; a request is served, one a physics step, while nothing is inside
// the box, by placing a new walker at the lane's start.
#include <queue>
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class WalkPath;

// One queued request for a walker; it carries nothing.
struct MovePathParams {};

class SpawnPoint : public engine::MonoBehaviour {
public:
    static SpawnPoint* PeopleCreate(const std::string& name, engine::Vector3 spawnPoint, engine::Vector3 nextPoint,
                                    float lineSpacing, int pathIndex, bool isForward, WalkPath* walkPath,
                                    float boxHeight, float boxLength);
    static SpawnPoint* CarCreate(const std::string& name, engine::Vector3 spawnPoint, engine::Vector3 nextPoint,
                                 float lineSpacing, int pathIndex, bool isForward, WalkPath* walkPath,
                                 float boxHeight, float boxLength) {
        return PeopleCreate(name, spawnPoint, nextPoint, lineSpacing, pathIndex, isForward, walkPath, boxHeight,
                            boxLength);
    }

    void AddToSpawnQuery(MovePathParams params) { _movePathQueue.push(params); }
    bool IsSpawnPointFree() const { return _insideObjectsCount == 0; }
    size_t QueuedRequests() const { return _movePathQueue.size(); }

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    int _insideObjectsCount = 0;
    engine::Ref<WalkPath> _walkPath;
    bool _isForward = true;
    int _pathIndex = 0;
    std::queue<MovePathParams> _movePathQueue;
};
