#pragma once
// PeopleWalkPath: a crowd path of pedestrians. Populating it spreads walkers from the
// pedestrian pool evenly along each lane (none on a crossing), each going either way; a lane's
// spawn box places single walkers at its start. A pool with none left ends the current lane;
// nobody is placed in its stead.
#include <list>

#include "city/AnimationState.h"
#include "city/WalkPath.h"
#include "platform/core/LayerMask.h"

class NPCPedBase;
class Passersby;

class PeopleWalkPath : public WalkPath {
public:
    AnimationState animationState = AnimationState::Walk;
    float distToPeople = 4.0f;
    engine::LayerMask obstacleMask;
    engine::LayerMask targetMask = (1 << 8) | (1 << 9) | (1 << 10) | (1 << 11);
    float viewAngle = 55.0f;
    float viewRadius = 3.0f;
    float randXPos = 0.1f;
    float randZPos = 0.1f;
    float runSpeed = 3.0f;
    float walkSpeed = 1.2f;
    bool _ignorePeople = false;
    bool _overrideDefaultAnimationMultiplier = true;
    float _customWalkAnimationMultiplier = 1.1f;
    float _customRunAnimationMultiplier = 0.5f;
    float nextPointThreshold = 1.0f;
    float speedRotation = 15.0f;

    void Start() override;

    void CreateSpawnPoints() override;
    void SpawnOnePeople(int w, bool forward) override;
    std::list<int> SpawnPeople(int count) override;
    void InitializePassersby(Passersby& passersby) const;

private:
    // A pedestrian from the pool, or null when the pool has none idle (or there is no pool).
    static NPCPedBase* TakePedestrian();
    // The walker's parts, set for this path; false (and the pedestrian given back) when it
    // lacks them.
    bool Prepare(NPCPedBase& ped, engine::Vector3 position, float dx, float dz);
    // The object walkers placed one by one go under, made when first needed.
    engine::Transform* Parent();
    bool OnCrossing(engine::Vector3 position) const;
    float GroundHeight(engine::Vector3 position) const;
};
