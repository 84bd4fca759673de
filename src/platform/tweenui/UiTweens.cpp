/*
 * Builds tweens over UI components from small getter and setter lambdas and registers them through
 * TweenManager. The getter supplies the start value when the tween starts, and the setter runs at
 * every step. The lambdas keep raw component pointers, so each tween also takes its component as
 * target, and the pointer passed in must not be null.
 */
#include "platform/tweenui/UiTweens.h"

#include <cmath>

#include "platform/tween/TweenManager.h"

namespace engine {

namespace {

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float Snap(float v, bool snapping) { return snapping ? std::round(v) : v; }

// Reads the whole position again at each step and replaces one component, so an X and a Y tween
// can run on the same rectangle without undoing each other.
std::shared_ptr<Tweener<float>> AnchorAxis(RectTransform* t, int axis, float end, float duration, bool snapping) {
    auto get = [t, axis] { return t->anchoredPosition()[axis]; };
    auto set = [t, axis, snapping](float v) {
        Vector2 p = t->anchoredPosition();
        p[axis] = Snap(v, snapping);
        t->set_anchoredPosition(p);
    };
    return TweenManager::To<float>(get, set, end, duration)->SetTarget(t);
}

}  // namespace

std::shared_ptr<Tweener<Vector2>> UiTweens::AnchorPos(RectTransform* t, Vector2 end, float duration, bool snapping) {
    // Only the written value is rounded; the tween keeps interpolating between unrounded ends, so
    // rounding errors do not add up. An end of 10.4 lands on 10.
    auto set = [t, snapping](Vector2 v) { t->set_anchoredPosition({Snap(v.x, snapping), Snap(v.y, snapping)}); };
    return TweenManager::To<Vector2>([t] { return t->anchoredPosition(); }, set, end, duration)->SetTarget(t);
}

std::shared_ptr<Tweener<float>> UiTweens::AnchorPosX(RectTransform* t, float end, float duration, bool snapping) {
    return AnchorAxis(t, 0, end, duration, snapping);
}

std::shared_ptr<Tweener<float>> UiTweens::AnchorPosY(RectTransform* t, float end, float duration, bool snapping) {
    return AnchorAxis(t, 1, end, duration, snapping);
}

std::shared_ptr<Tweener<Vector2>> UiTweens::Size(RectTransform* t, Vector2 end, float duration) {
    return TweenManager::To<Vector2>([t] { return t->sizeDelta(); }, [t](Vector2 v) { t->set_sizeDelta(v); }, end,
                                     duration)
        ->SetTarget(t);
}

std::shared_ptr<Tweener<Color>> UiTweens::ColorTo(Graphic* g, Color end, float duration) {
    return TweenManager::To<Color>([g] { return g->color(); }, [g](Color c) { g->set_color(c); }, end, duration)
        ->SetTarget(g);
}

std::shared_ptr<Tweener<float>> UiTweens::Fade(Graphic* g, float alpha, float duration) {
    // Takes the current colour at each step, so changes made elsewhere to red, green or blue
    // during the fade are kept.
    auto set = [g](float a) {
        Color c = g->color();
        c.a = a;
        g->set_color(c);
    };
    return TweenManager::To<float>([g] { return g->color().a; }, set, alpha, duration)->SetTarget(g);
}

std::shared_ptr<Tweener<float>> UiTweens::FillAmount(Image* image, float end, float duration) {
    return TweenManager::To<float>([image] { return image->fillAmount(); },
                                   [image](float v) { image->set_fillAmount(v); }, end, duration)
        ->SetTarget(image);
}

// A group's opacity is a single value of its own, so no colour has to be read back first.
std::shared_ptr<Tweener<float>> UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return TweenManager::To<float>([group] { return group->alpha(); }, [group](float a) { group->set_alpha(a); },
                                   alpha, duration)
        ->SetTarget(group);
}

}  // namespace engine
