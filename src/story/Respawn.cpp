/*
 * Listens for the busted event while the object lives and answers the first one with a delayed
 * reset. isPlayerArrest is the gate between the two: OnPlayerArrest closes it and ResetPlayer
 * opens it.
 */
#include "story/Respawn.h"

#include "city/CrimeManager.h"
#include "city/VDM_AICarController.h"
#include "platform/net/NetworkClient.h"

void Respawn::Start() { Tolvek::PoliceSystem::VDM_AICarController::OnBusted += engine::Bind(this, &Respawn::OnPlayerArrest); }

void Respawn::OnDestroy() {
    // Must bind the same object and method as Start, or the listener would stay registered.
    Tolvek::PoliceSystem::VDM_AICarController::OnBusted -= engine::Bind(this, &Respawn::OnPlayerArrest);
}

void Respawn::OnPlayerArrest() {
    if (isPlayerArrest) return;
    // Set before the wait: with a delay of 3 seconds, a second event after 1 second starts no
    // second coroutine.
    isPlayerArrest = true;
    StartCoroutine(RespawnAfterArrest());
}

engine::Coroutine Respawn::RespawnAfterArrest() {
    co_await engine::WaitForSeconds{RespawnDelay};
    ResetPlayer();
}

void Respawn::ResetPlayer() {
    // Cleared before the room check, so the next arrest counts online too, where the chase is not
    // reset here.
    isPlayerArrest = false;
    if (engine::NetworkClient::InRoom()) return;
    if (auto* manager = Tolvek::PoliceSystem::CrimeManager::Instance()) manager->ResetAll();
}
