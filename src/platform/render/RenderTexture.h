#pragma once
// RenderTexture: a picture a camera draws into instead of the screen (the mini map's view).
#include "platform/render/Texture.h"

namespace engine {

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24) : Texture(width, height), depth_(depth) {}
    int depth() const { return depth_; }

private:
    int depth_;
};

}  // namespace engine
