/*
 * Builds the shared pedestrian pool on waking, if the game state allows it, and clears it again at
 * the scene's end. Awake checks the conditions and sizes, then fills the static pool from the
 * non-null templates; a coroutine later attaches the spawner to the local character. Since the
 * pool is static, its users have to expect it to be null.
 */
#include "city/PlayerPedsSpawner.h"

#include <stdexcept>

#include "core/contracts/ILocalCharacter.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/net/NetworkClient.h"

using namespace engine;

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset([] { PlayerPedsSpawner::PedsPool.reset(); });
}

void PlayerPedsSpawner::Awake() {
    // A room in offline mode still counts as offline play. The data pointer is tested before its
    // progress is read.
    if ((NetworkClient::InRoom() && !NetworkClient::OfflineMode()) || !PlayerDataManager::Data ||
        !PlayerDataManager::Data->Progress.FinishedFirstCinematics)
        return;
    // MaxSpawners is tested first because a remainder by zero is undefined. 32 pedestrians for 4
    // spawners pass; 30 would leave 2 over and throw.
    if (MaxSpawners <= 0 || MaxPedsCount % MaxSpawners != 0) {
        Debug::LogError("[PlayerPedsSpawner]: Dude WTF!, max Peds count must be a multiple of MaxSpawners", this);
        throw std::logic_error("max Peds count must be a multiple of MaxSpawners");
    }
    std::vector<GameObject*> templates;
    for (const auto& t : PedsPrefabs)
        if (t) templates.push_back(t.get());
    PedsPool = std::make_unique<ZQ::Common::ObjectPooler<NPCPedBase>>(templates, MaxPedsCount, PedsContainer.get());
    PedsPool->MaxPooledObjects = MaxPedsCount;
    // Lets OnDestroy clear the static pool only from the spawner that built it, not from one that
    // returned early in Awake.
    builtPool = true;
}

void PlayerPedsSpawner::Start() { StartCoroutine(FollowPlayer()); }

Coroutine PlayerPedsSpawner::FollowPlayer() {
    // The character may appear well after this scene object starts.
    co_await WaitUntil{[] { return ILocalCharacter::Local() != nullptr; }};
    if (auto* character = dynamic_cast<Component*>(ILocalCharacter::Local()))
        transform()->SetParent(character->transform(), false);
}

void PlayerPedsSpawner::OnDestroy() {
    // The pool's pedestrians belong to this scene: they go with it, and so does the pool.
    if (builtPool) PedsPool.reset();
}

void PlayerPedsSpawner::DeactivatePedsByIDs(const std::list<int>& lstIDs) {
    if (!PedsPool) return;
    for (int id : lstIDs)
        for (const auto& ref : PedsPool->PooledObjects)
            if (NPCPedBase* ped = ref.get(); ped && ped->ObjectUniqueId == id && ped->gameObject()->activeSelf()) {
                // Being inactive is what marks a pedestrian as idle here, so hiding it is the
                // whole return.
                ped->gameObject()->SetActive(false);
                break;
            }
}
