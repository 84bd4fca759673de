#pragma once
// Respawn: what the gameplay scene does when the police arrest the player. The first busted
// event of a chase counts, later ones are ignored until the player respawns; the respawn after
// an arrest ends the chase and takes every police car back to the pool. Until the game-over
// screen comes, the respawn follows the arrest after RespawnDelay seconds.
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"

class Respawn : public engine::MonoBehaviour {
public:
    bool isPlayerArrest = false;
    float RespawnDelay = 3.0f;

    // Listener of the police's busted event.
    void OnPlayerArrest();
    // Offline: the chase ends (wanted level 0, police cars pooled); the next arrest counts again.
    void ResetPlayer();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Coroutine RespawnAfterArrest();
};
