#pragma once
// NPCPathControlPoints: a crowd path's registration with the spawning manager; the manager
// populates the path through it.
#include <list>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class PeopleWalkPath;

class NPCPathControlPoints : public engine::MonoBehaviour {
public:
    engine::Ref<PeopleWalkPath> PeopleWalkingPath;

    void Awake() override;
    void Start() override;
    // Marks the path active and populates it with npcsCount walkers a lane; their pool ids.
    std::list<int> Spawn(int npcsCount);
    void SetPathActive(bool val);
    bool PathActive() const;
};
