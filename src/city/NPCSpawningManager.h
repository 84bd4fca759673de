#pragma once
// NPCSpawningManager: which crowd paths hold pedestrians. Entering a new spawning trigger
// empties the populated paths it does not list back into the pool and populates its listed
// ones that are empty; it keeps which pooled pedestrian walks which path, and answers the
// walkers' crossing questions from the current trigger's crossings (none before the first
// trigger, or when the current one is not listed).
#include <list>
#include <utility>
#include <vector>

#include "city/ICrowdCrossings.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class NPCPathControlPoints;
class NPCSpawningTrigger;
class PlayerPedsSpawner;

class NPCSpawningManager : public engine::MonoBehaviour, public ICrowdCrossings {
public:
    engine::Ref<PlayerPedsSpawner> playerPedsSpwner;
    std::vector<engine::Ref<NPCSpawningTrigger>> lstSpawnTiggers;
    int minNpcCount = 2;
    int maxNpcCount = 4;
    int lastTriggerID = -1;
    std::vector<std::pair<engine::Ref<NPCPathControlPoints>, std::list<int>>> dictionPathCrowdIds;
    std::vector<engine::Ref<NPCPathControlPoints>> lstAllPathsPoints;

    static NPCSpawningManager* Instance();

    void Awake() override;
    void AddPathPoint(NPCPathControlPoints* pathPoint) { lstAllPathsPoints.emplace_back(pathPoint); }
    void SpwnNPCsBySpawnPoints(int triggerID, const std::vector<engine::Ref<NPCPathControlPoints>>& lstPointPaths);

    bool CheckChangePointByPath(WalkPath* walkPath, int pointIndex) override;
    WalkPath* GetChangedPath(WalkPath* currentPath, int fromPoint, int& ToPoint) override;
    void ChangeCrowdPathByPathChanging(WalkPath* currentPath, int npcID) override;

    // The ids recorded for a path's registration, or null.
    std::list<int>* IdsOf(const NPCPathControlPoints* path);
    NPCSpawningTrigger* GetSpawnTriggerByID(int id) const;

private:
    static inline engine::Ref<NPCSpawningManager> instance;
};
