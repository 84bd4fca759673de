#pragma once
// Tweens of the UI model: rectangles, graphic colours (images and texts), image fills and
// canvas-group opacity. Each has the component as its target: TweenManager::Kill(component)
// stops them, and they end quietly when it is destroyed.
#include <memory>

#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class UiTweens {
public:
    // snapping: whole-number positions only.
    static std::shared_ptr<Tweener<Vector2>> AnchorPos(RectTransform* t, Vector2 end, float duration,
                                                       bool snapping = false);
    static std::shared_ptr<Tweener<float>> AnchorPosX(RectTransform* t, float end, float duration,
                                                      bool snapping = false);
    static std::shared_ptr<Tweener<float>> AnchorPosY(RectTransform* t, float end, float duration,
                                                      bool snapping = false);
    // The size beyond the anchors (sizeDelta).
    static std::shared_ptr<Tweener<Vector2>> Size(RectTransform* t, Vector2 end, float duration);

    // The whole colour, or its alpha alone (the other channels are read again at every step).
    static std::shared_ptr<Tweener<Color>> ColorTo(Graphic* g, Color end, float duration);
    static std::shared_ptr<Tweener<float>> Fade(Graphic* g, float alpha, float duration);
    static std::shared_ptr<Tweener<float>> FillAmount(Image* image, float end, float duration);
    static std::shared_ptr<Tweener<float>> Fade(CanvasGroup* group, float alpha, float duration);
};

}  // namespace engine
