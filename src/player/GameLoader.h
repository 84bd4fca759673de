#pragma once
// The gameplay scene's start. When the scene's loader is created it decides how play begins:
// the story's first cutscene (StartWithCinematics), the local player's character and car over
// the network in a room, or the character alone offline at spawn point 0.
#include <vector>

#include "core/contracts/GameLoaderState.h"
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "player/PlayerSpawnPoint.h"

namespace ZQ {

class GameLoader : public engine::MonoBehaviour, public GameLoaderState {
public:
    // The online spawn slot chosen by the lobby; indexes SpawnPoints.
    static inline int SpawnPointIndex = 0;

    static constexpr const char* VozudiResource = "Characters/Vozudi-Shooter";
    static constexpr const char* RerirResource = "Characters/Rerir-Shooter";

    engine::Ref<engine::Transform> CharacterPlaceholder;  // what the mini map follows during the story
    std::vector<engine::Ref<PlayerSpawnPoint>> SpawnPoints;

    void Awake() override;

    // The story start: loading screens off, black at once, three frames, free play hidden, the
    // first cutscene, one more frame, then the black lifted over 0.5 s.
    engine::Coroutine StartCinematics();

private:
    void StartOnline();
    void StartOffline();
    // The spawn point the local player takes: SpawnPointIndex, or 0 (logged) when outside.
    PlayerSpawnPoint* SpawnPointFor(int index) const;
};

}  // namespace ZQ
