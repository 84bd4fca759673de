/*
 * Builds the trigger box with its pose and lane data, then counts colliders in and out so that a
 * physics step can release one queued walker into an empty box.
 */
#include "city/SpawnPoint.h"

#include "city/WalkPath.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

using namespace engine;

SpawnPoint* SpawnPoint::PeopleCreate(const std::string& name, Vector3 spawnPoint, Vector3 nextPoint, float lineSpacing,
                                     int pathIndex, bool isForward, WalkPath* walkPath, float boxHeight,
                                     float boxLength) {
    GameObject* go = GameObject::Create(name);
    Transform* box = go->transform();
    box->set_position(spawnPoint);
    go->AddComponent<BoxCollider>()->set_isTrigger(true);
    SpawnPoint* point = go->AddComponent<SpawnPoint>();
    // A spacing of 1 gives a box 0.95 wide, so that boxes of neighbouring lanes do not touch.
    box->set_localScale({lineSpacing - 0.05f, boxHeight, boxLength});
    if (nextPoint != spawnPoint) box->LookAt(nextPoint);
    // Must follow LookAt, which sets forward: half the height and half the length turn the spawn
    // point from the box's centre into the middle of its near bottom edge.
    box->set_position(box->position() + Vector3::up() * (boxHeight / 2.0f) + box->forward() * (boxLength / 2.0f));
    point->_isForward = isForward;
    point->_walkPath = walkPath;
    point->_pathIndex = pathIndex;
    return point;
}

void SpawnPoint::FixedUpdate() {
    if (_insideObjectsCount != 0 || _movePathQueue.empty()) return;
    _movePathQueue.pop();
    if (_walkPath) _walkPath->SpawnOnePeople(_pathIndex, _isForward);
}

void SpawnPoint::OnTriggerEnter(Collider* /*other*/) { ++_insideObjectsCount; }

void SpawnPoint::OnTriggerExit(Collider* /*other*/) { --_insideObjectsCount; }
