#pragma once
// Marks a floor collider with its surface, an index into the "vAudioSurface" asset.
#include "platform/core/MonoBehaviour.h"

class vFootStepHandler : public engine::MonoBehaviour {
public:
    int SurfaceId = 0;
};
