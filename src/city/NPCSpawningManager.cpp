/*
 * Matches the populated paths to the last trigger entered: SpwnNPCsBySpawnPoints first frees the
 * pedestrians of active paths that are no longer listed, then fills listed paths that are not
 * active. Pooled ids are kept per path in dictionPathCrowdIds, and a crossing walker's id moves
 * between those lists. Crossing queries go to the trigger whose ID equals lastTriggerID.
 */
#include "city/NPCSpawningManager.h"

#include <algorithm>

#include "city/NPCPathControlPoints.h"
#include "city/NPCSpawningTrigger.h"
#include "city/PeopleWalkPath.h"
#include "city/PlayerPedsSpawner.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/math/Random.h"

using namespace engine;

NPCSpawningManager* NPCSpawningManager::Instance() {
    if (!instance) instance = Object::FindObjectOfType<NPCSpawningManager>();
    return instance.get();
}

void NPCSpawningManager::Awake() { ICrowdCrossings::SetCurrent(this); }

// The result points into the vector, so it must be looked up again after an entry is added or
// erased.
std::list<int>* NPCSpawningManager::IdsOf(const NPCPathControlPoints* path) {
    for (auto& [key, ids] : dictionPathCrowdIds)
        if (key.get() == path) return &ids;
    return nullptr;
}

void NPCSpawningManager::SpwnNPCsBySpawnPoints(int triggerID,
                                                const std::vector<Ref<NPCPathControlPoints>>& lstPointPaths) {
    // Returning before lastTriggerID is stored lets the same trigger work once the cinematic is
    // finished.
    if (!PlayerDataManager::Data || !PlayerDataManager::Data->Progress.FinishedFirstCinematics) return;
    if (triggerID == lastTriggerID) return;
    lastTriggerID = triggerID;
    // Paths are compared by their PeopleWalkPath, so two registrations of one path count as the
    // same.
    auto listed = [&](const NPCPathControlPoints* p) {
        return std::any_of(lstPointPaths.begin(), lstPointPaths.end(), [&](const Ref<NPCPathControlPoints>& q) {
            return q && p && q->PeopleWalkingPath.get() == p->PeopleWalkingPath.get();
        });
    };
    for (const auto& p : lstAllPathsPoints) {
        if (!p || !p->PathActive() || listed(p.get())) continue;
        p->SetPathActive(false);
        // The pedestrians are released before the entry is erased, because ids points into that
        // entry.
        if (std::list<int>* ids = IdsOf(p.get())) {
            if (playerPedsSpwner) playerPedsSpwner->DeactivatePedsByIDs(*ids);
            std::erase_if(dictionPathCrowdIds, [&](const auto& entry) { return entry.first.get() == p.get(); });
        }
    }
    for (const auto& q : lstPointPaths) {
        if (!q || q->PathActive()) continue;
        // The upper bound is exclusive: 2 and 4 give 2 or 3 walkers a lane. A maximum not above
        // the minimum gives the minimum.
        const int n = maxNpcCount > minNpcCount ? Random::Range(minNpcCount, maxNpcCount) : minNpcCount;
        std::list<int> ids = q->Spawn(n);
        // A path that is not active can already have a record, made when a walker crossed onto it.
        if (std::list<int>* existing = IdsOf(q.get()))
            existing->splice(existing->end(), ids);  // walkers still on their way keep their record
        else
            dictionPathCrowdIds.emplace_back(q, std::move(ids));
    }
}

NPCSpawningTrigger* NPCSpawningManager::GetSpawnTriggerByID(int id) const {
    for (const auto& t : lstSpawnTiggers)
        if (t && t->ID == id) return t.get();
    return nullptr;
}

bool NPCSpawningManager::CheckChangePointByPath(WalkPath* walkPath, int pointIndex) {
    NPCSpawningTrigger* trigger = GetSpawnTriggerByID(lastTriggerID);
    return trigger && trigger->IsChangePoint(walkPath, pointIndex);
}

WalkPath* NPCSpawningManager::GetChangedPath(WalkPath* currentPath, int fromPoint, int& ToPoint) {
    ToPoint = 0;
    NPCSpawningTrigger* trigger = GetSpawnTriggerByID(lastTriggerID);
    return trigger ? trigger->GetChangePath(currentPath, fromPoint, ToPoint) : nullptr;
}

void NPCSpawningManager::ChangeCrowdPathByPathChanging(WalkPath* currentPath, int npcID) {
    NPCSpawningTrigger* trigger = GetSpawnTriggerByID(lastTriggerID);
    if (!trigger) return;
    NPCPathControlPoints* from = trigger->GetCurrentControlPointByPath(currentPath);
    NPCPathControlPoints* to = trigger->GetNewControlPointByPath(currentPath);
    if (std::list<int>* ids = IdsOf(from)) ids->remove(npcID);
    // When the new path has no registration, the id has left the old record and is kept in none.
    if (!to) return;
    if (std::list<int>* ids = IdsOf(to))
        ids->push_back(npcID);
    else
        dictionPathCrowdIds.emplace_back(to, std::list<int>{npcID});
}
