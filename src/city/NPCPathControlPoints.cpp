/*
 * Links a crowd path to the manager: Awake finds the path among the parents, and Start then
 * registers, so the manager receives an entry whose path is already looked up.
 */
#include "city/NPCPathControlPoints.h"

#include "city/NPCSpawningManager.h"
#include "city/PeopleWalkPath.h"

void NPCPathControlPoints::Awake() { PeopleWalkingPath = GetComponentInParent<PeopleWalkPath>(); }

void NPCPathControlPoints::Start() {
    if (NPCSpawningManager* manager = NPCSpawningManager::Instance()) manager->AddPathPoint(this);
}

// Without a path nothing is spawned and the list is empty.
std::list<int> NPCPathControlPoints::Spawn(int npcsCount) {
    if (!PeopleWalkingPath) return {};
    PeopleWalkingPath->IsActive = true;
    return PeopleWalkingPath->SpawnPeople(npcsCount);
}

void NPCPathControlPoints::SetPathActive(bool val) {
    if (PeopleWalkingPath) PeopleWalkingPath->IsActive = val;
}

bool NPCPathControlPoints::PathActive() const { return PeopleWalkingPath && PeopleWalkingPath->IsActive; }
