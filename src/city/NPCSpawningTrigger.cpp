/*
 * Turns a player or car entering its collider into a spawn request carrying its ID and listed
 * paths, and holds the crossings the manager consults while that ID is the current one. Awake
 * draws the ID and resolves the registrations at both ends of each crossing; the lookups then only
 * read them.
 */
#include "city/NPCSpawningTrigger.h"

#include "city/NPCPathControlPoints.h"
#include "city/NPCSpawningManager.h"
#include "city/WalkPath.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/net/NetworkClient.h"
#include "platform/physics/Collider.h"

using namespace engine;

namespace {
NPCPathControlPoints* RegistrationOf(WalkPath* path) {
    return path ? path->GetComponent<NPCPathControlPoints>() : nullptr;
}
}  // namespace

void NPCSpawningTrigger::Awake() {
    InitRandomID();
    // Replaces the registrations held in the records with those found on the paths; a path without
    // the component gives null.
    for (PathChange& change : lstPathChange) {
        change.currentCtrlPoint = RegistrationOf(change.currentPath.get());
        change.newCtrlPoint = RegistrationOf(change.changePath.get());
    }
}

// Redraws until no other trigger, inactive ones included, has the same ID, because the manager
// finds triggers by ID and ignores a repeat of the last one. The range also keeps clear of -1, the
// manager's starting value.
void NPCSpawningTrigger::InitRandomID() {
    const auto others = Object::FindObjectsOfType<NPCSpawningTrigger>(true);
    auto taken = [&](int id) {
        for (const NPCSpawningTrigger* t : others)
            if (t != this && t->ID == id) return true;
        return false;
    };
    do ID = Random::Range(123456, 654321);
    while (taken(ID));
}

void NPCSpawningTrigger::OnTriggerEnter(Collider* other) {
    // Crowds are requested only outside a network room or in offline mode.
    if (NetworkClient::InRoom() && !NetworkClient::OfflineMode()) return;
    if (!PlayerDataManager::Data || !PlayerDataManager::Data->Progress.FinishedFirstCinematics) return;
    if (!other || !(other->CompareTag("Player") || other->CompareTag("Car"))) return;
    if (NPCSpawningManager* manager = NPCSpawningManager::Instance())
        manager->SpwnNPCsBySpawnPoints(ID, lstPathsControlPoints);
}

bool NPCSpawningTrigger::IsChangePoint(WalkPath* walkPath, int pointIndex) const {
    for (const PathChange& change : lstPathChange)
        if (change.currentPath.get() == walkPath)
            for (const PathChangePoints& p : change.changePoints)
                if (p.pointFrom == pointIndex) return true;
    return false;
}

// The first record for a path decides, so the target path and both registrations come from the
// same crossing.
const PathChange* NPCSpawningTrigger::FirstFor(WalkPath* path) const {
    for (const PathChange& change : lstPathChange)
        if (change.currentPath.get() == path) return &change;
    return nullptr;
}

WalkPath* NPCSpawningTrigger::GetChangePath(WalkPath* current, int fromPoint, int& toPoint) const {
    toPoint = 0;
    const PathChange* change = FirstFor(current);
    if (!change) return nullptr;
    // A pair from 5 to 2 gives toPoint 2 for fromPoint 5; with no matching pair toPoint stays 0
    // and the path is still returned.
    for (const PathChangePoints& p : change->changePoints)
        if (p.pointFrom == fromPoint) {
            toPoint = p.pointTo;
            break;
        }
    return change->changePath.get();
}

NPCPathControlPoints* NPCSpawningTrigger::GetCurrentControlPointByPath(WalkPath* currentPath) const {
    const PathChange* change = FirstFor(currentPath);
    return change ? change->currentCtrlPoint.get() : nullptr;
}

NPCPathControlPoints* NPCSpawningTrigger::GetNewControlPointByPath(WalkPath* currentPath) const {
    const PathChange* change = FirstFor(currentPath);
    return change ? change->newCtrlPoint.get() : nullptr;
}
