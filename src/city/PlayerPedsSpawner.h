#pragma once
// PlayerPedsSpawner: owner of the one pedestrian pool of the gameplay scene, from which every
// crowd path takes its walkers. A full pool of fixed size gives no pedestrian (null), never a
// made-up one.
#include <memory>

#include "city/NPCPedBase.h"
#include "core/common/ObjectPooler.h"
#include "platform/core/MonoBehaviour.h"

class PlayerPedsSpawner : public engine::MonoBehaviour {
public:
    static inline std::unique_ptr<ZQ::Common::ObjectPooler<NPCPedBase>> PedsPool;
};
