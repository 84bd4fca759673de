#pragma once
// The data asset "vAudioSurface": the footstep sounds of every floor surface, a surface id being
// its place in Surfaces. Each surface plays its clips in turn, step after step, for the whole run.
#include <string>
#include <vector>

#include "core/common/DataAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonRecord.h"

struct SurfaceStepSound {
    std::vector<engine::Ref<engine::AudioClip>> StepSounds;
    int currentIndex = 0;  // the clip played last

    // The next clip, wrapping to the first after the last; null (logged) when there are none.
    engine::AudioClip* GetStepSound();
};
ENGINE_JSON_RECORD(SurfaceStepSound, StepSounds)

class vAudioSurface : public ZQ::DataAsset<vAudioSurface> {
public:
    static constexpr const char* ResourcePath = "vAudioSurface";
    static constexpr const char* AssetName = "vAudioSurface object";

    std::vector<SurfaceStepSound> Surfaces;

    // The surface of that id; null (logged) for an id outside the table.
    SurfaceStepSound* GetSurfaceSound(int surfaceId);
};
ENGINE_JSON_RECORD(vAudioSurface, Surfaces)
