/*
 * Swaps the scene's ambience for a zone's own sound and back again. Entering pauses the ambience
 * through AudioHandler and then requests CurrentAreaSound; leaving frees the two ambient sources
 * and has AudioHandler restore the scene's sounds.
 */
#include "core/audio/AreaSound.h"

#include "core/audio/AudioHandler.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioObjectPooler.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace {
constexpr float kTakeSourcesAfter = 3.0f;
}  // namespace

void AreaSound::Start() { Invoke(&AreaSound::TakeAmbientSources, kTakeSourcesAfter); }

void AreaSound::TakeAmbientSources() {
    AudioObjectPooler* pool = AudioObjectPooler::Instance;
    if (!pool || pool->pooledObjects.size() < 2) return;
    // Slots 0 and 1 must hold the ambient sources, so this depends on the order in which the pool
    // fills its list.
    audioSource1 = pool->pooledObjects[0]->GetComponent<engine::AudioSource>();
    audioSource2 = pool->pooledObjects[1]->GetComponent<engine::AudioSource>();
}

void AreaSound::OnTriggerEnter(engine::Collider* other) {
    if (!other->CompareTag("Player")) return;
    // Pausing comes first because it frees the ambient sources that the area sound needs.
    if (AudioHandler* handler = AudioHandler::Instance()) handler->PuaseAmbiant();
    if (CurrentAreaSound) AudioManager::AmbiantTrigger(CurrentAreaSound);
}

void AreaSound::Release(const engine::Ref<engine::AudioSource>& source) {
    // Leaving before the sources were taken leaves nothing to release.
    if (!source) return;
    source->Stop();
    source->gameObject()->SetActive(false);
}

void AreaSound::OnTriggerExit(engine::Collider* other) {
    if (!other->CompareTag("Player")) return;
    if (CurrentAreaSound) {
        Release(audioSource1);
        Release(audioSource2);
    }
    if (AudioHandler* handler = AudioHandler::Instance()) handler->GetBackToDefualtAmbiantSounds();
}
