#pragma once
// NPCSpawningTrigger: a volume along the streets. When the player (on foot or driving) enters
// it in offline free play, its paths are populated and the others emptied; its crossings are
// the ones in force. Its id is drawn at random, different from every other trigger's.
#include <vector>

#include "city/PathChange.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class NPCPathControlPoints;
class WalkPath;

class NPCSpawningTrigger : public engine::MonoBehaviour {
public:
    std::vector<PathChange> lstPathChange;
    std::vector<engine::Ref<NPCPathControlPoints>> lstPathsControlPoints;
    int ID = 0;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    int GetTriggerID() const { return ID; }
    bool IsChangePoint(WalkPath* walkPath, int pointIndex) const;
    WalkPath* GetChangePath(WalkPath* current, int fromPoint, int& toPoint) const;
    NPCPathControlPoints* GetCurrentControlPointByPath(WalkPath* currentPath) const;
    NPCPathControlPoints* GetNewControlPointByPath(WalkPath* currentPath) const;
    // Draws ID again, from 123456 up to 654321, until no other trigger of the scene holds it.
    void InitRandomID();

private:
    const PathChange* FirstFor(WalkPath* path) const;
};
