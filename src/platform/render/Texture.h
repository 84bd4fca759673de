#pragma once
// Texture: the base of pictures the renderer samples (Texture2D) or draws into (RenderTexture).
#include "platform/core/Object.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture : public Object {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

protected:
    Texture(int width, int height) : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {}
    int width_;
    int height_;
};

}  // namespace engine
