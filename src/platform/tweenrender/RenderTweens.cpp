/*
 * Builds tweens whose getter and setter lambdas read and write a material property or a camera
 * field, and hands them to TweenManager, which runs them. The lambdas hold raw pointers, so
 * SetTarget is what ties each tween to the life of its object. The object must not be null, as the
 * lambdas dereference it.
 */
#include "platform/tweenrender/RenderTweens.h"

#include "platform/render/Shader.h"
#include "platform/tween/TweenManager.h"

namespace engine {

std::shared_ptr<Tweener<Color>> RenderTweens::ColorTo(Material* material, Color end, float duration,
                                                      const std::string& property) {
    // The name is resolved once here, so the steps work with the integer id alone.
    const int id = Shader::PropertyToID(property);
    return TweenManager::To<Color>([material, id] { return material->GetColor(id); },
                                   [material, id](Color c) { material->SetColor(id, c); }, end, duration)
        ->SetTarget(material);
}

std::shared_ptr<Tweener<float>> RenderTweens::Fade(Material* material, float alpha, float duration,
                                                   const std::string& property) {
    const int id = Shader::PropertyToID(property);
    // Shares the alpha with a ColorTo on the same property; if both run, the one made later writes
    // last in each pass.
    auto set = [material, id](float a) {
        Color c = material->GetColor(id);
        c.a = a;
        material->SetColor(id, c);
    };
    return TweenManager::To<float>([material, id] { return material->GetColor(id).a; }, set, alpha, duration)
        ->SetTarget(material);
}

std::shared_ptr<Tweener<Vector2>> RenderTweens::Offset(Material* material, Vector2 end, float duration,
                                                       const std::string& property) {
    const int id = Shader::PropertyToID(property);
    return TweenManager::To<Vector2>([material, id] { return material->GetTextureOffset(id); },
                                     [material, id](Vector2 v) { material->SetTextureOffset(id, v); }, end, duration)
        ->SetTarget(material);
}

std::shared_ptr<Tweener<float>> RenderTweens::FieldOfView(Camera* camera, float end, float duration) {
    return TweenManager::To<float>([camera] { return camera->fieldOfView; },
                                   [camera](float v) { camera->fieldOfView = v; }, end, duration)
        ->SetTarget(camera);
}

}  // namespace engine
