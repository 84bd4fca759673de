#pragma once
// Tweens of materials (a colour, its alpha, a texture offset; the main ones unless a property
// is named) and of a camera's field of view. Each has the material or camera as its target:
// TweenManager::Kill(it) stops them, and they end quietly when it is destroyed.
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/tween/Tweener.h"

namespace engine {

class RenderTweens {
public:
    static std::shared_ptr<Tweener<Color>> ColorTo(Material* material, Color end, float duration,
                                                   const std::string& property = "_Color");
    // The alpha alone (the other channels are read again at every step).
    static std::shared_ptr<Tweener<float>> Fade(Material* material, float alpha, float duration,
                                                const std::string& property = "_Color");
    static std::shared_ptr<Tweener<Vector2>> Offset(Material* material, Vector2 end, float duration,
                                                    const std::string& property = "_MainTex");
    // Degrees, vertical.
    static std::shared_ptr<Tweener<float>> FieldOfView(Camera* camera, float end, float duration);
};

}  // namespace engine
