/*
 * Turns on depth texture rendering for the camera on the same object, if there is one.
 */
#include "core/devtools/GRS.h"

#include "platform/render/Camera.h"

void GRS::Start() {
    if (auto* camera = GetComponent<engine::Camera>()) camera->depthTextureMode = engine::DepthTextureMode::Depth;
}
