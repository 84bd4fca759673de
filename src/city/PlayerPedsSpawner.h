#pragma once
// PlayerPedsSpawner: owner of the one pedestrian pool of the gameplay scene, from which every
// crowd path takes its walkers. The pool is built once, full size, when the spawner wakes in
// offline free play (after the story), and never grows: a full pool gives no pedestrian
// (null), never a made-up one. It goes with the spawner's scene. The spawner then travels
// under the local player's character.
#include <list>
#include <memory>
#include <vector>

#include "city/NPCPedBase.h"
#include "core/common/ObjectPooler.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class PlayerPedsSpawner : public engine::MonoBehaviour {
public:
    static inline std::unique_ptr<ZQ::Common::ObjectPooler<NPCPedBase>> PedsPool;

    std::vector<engine::Ref<engine::GameObject>> PedsPrefabs;
    engine::Ref<engine::Transform> PedsContainer;
    int MaxPedsCount = 32;
    int MaxSpawners = 4;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Sends the pedestrians with these ids that are out on a path back to the pool; ids of
    // pedestrians already idle change nothing.
    void DeactivatePedsByIDs(const std::list<int>& lstIDs);

private:
    engine::Coroutine FollowPlayer();
    bool builtPool = false;
};
