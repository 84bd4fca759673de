/*
 * Looks up a surface by id and steps through its clips, keeping the position inside the surface
 * entry itself.
 */
#include "player/extras/vAudioSurface.h"

#include "platform/core/Debug.h"

engine::AudioClip* SurfaceStepSound::GetStepSound() {
    if (StepSounds.empty()) {
        engine::Debug::LogError("vAudioSurface: a surface has no step sounds.");
        return nullptr;
    }
    // The index moves before the read: with three clips and a start at 0, the calls give clips 1,
    // 2, 0. A single clip stays at 0.
    currentIndex = currentIndex + 1 < static_cast<int>(StepSounds.size()) ? currentIndex + 1 : 0;
    return StepSounds[static_cast<size_t>(currentIndex)].get();
}

SurfaceStepSound* vAudioSurface::GetSurfaceSound(int surfaceId) {
    if (surfaceId < 0 || surfaceId >= static_cast<int>(Surfaces.size())) {
        engine::Debug::LogError("vAudioSurface: surface " + std::to_string(surfaceId) + " is outside the " +
                                std::to_string(Surfaces.size()) + " surfaces.");
        return nullptr;
    }
    return &Surfaces[static_cast<size_t>(surfaceId)];
}
