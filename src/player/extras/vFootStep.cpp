/*
 * Start keeps this component on the local character alone and subscribes PlayStep to the step
 * event. PlayStep then goes from the ground collider to its surface id, to that surface's next
 * clip, and to the character's sound source.
 */
#include "player/extras/vFootStep.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "player/character/CharacterController.h"
#include "player/extras/vAudioSurface.h"
#include "player/extras/vFootStepHandler.h"

using ZQ::CharacterController::CharacterController;

void vFootStep::Start() {
    auto* character = GetComponent<CharacterController>();
    if (!character || !character->IsLocalPlayer()) {
        // The foot triggers have their own objects, so removing this component would not remove
        // them. Either reference may be null.
        for (engine::character::FootStepTrigger* foot : {leftFootTrigger.get(), rightFootTrigger.get()})
            if (foot) engine::Object::Destroy(foot->gameObject());
        engine::Object::Destroy(this);
        return;
    }
    Init();
    onStep.AddListener(engine::Bind(this, &vFootStep::PlayStep));
}

void vFootStep::PlayStep(engine::character::FootStepTrigger*, engine::Collider* ground) {
    auto* handler = ground ? ground->GetComponent<vFootStepHandler>() : nullptr;
    // Unmarked ground stops here, before the table is asked, so it logs no error.
    if (!handler) return;
    vAudioSurface* table = vAudioSurface::Instance();
    SurfaceStepSound* surface = table ? table->GetSurfaceSound(handler->SurfaceId) : nullptr;
    // Fetching the clip advances the surface's rotation, even if no source is found to play it.
    engine::AudioClip* clip = surface ? surface->GetStepSound() : nullptr;
    CharacterController* local = CharacterController::LocalPlayerCharacter;
    engine::AudioSource* source = local ? local->SfxSource.get() : nullptr;
    if (!clip || !source) return;
    // The source belongs to the character, not to this component, so volume and clip are both set
    // anew for each step.
    source->set_volume(kStepVolume);
    source->set_clip(clip);
    source->Play();
}
