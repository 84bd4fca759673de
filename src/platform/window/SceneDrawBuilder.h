#pragma once
// The scene part of a frame: the main camera's view and projection, its directional light,
// and every renderer it sees. A renderer without mesh data is drawn as the shapes of its
// object's colliders (box, sphere, capsule, a wheel as a cylinder), so the world shows before
// any model exists; line renderers become ribbons facing the camera.
#include "platform/window/DrawList.h"

namespace engine::window {

class SceneDrawBuilder {
public:
    static void Build(FrameDrawList& out);
};

}  // namespace engine::window
