/*
 * Builds tweens that read and write one property of a Transform through a pair of lambdas. Plain
 * moves, scales and quaternion turns go through TweenManager::To, Euler turns build a
 * RotationTweener and hand it to TweenManager::Run, and punches and shakes use TweenManager::Punch
 * and Shake. The lambdas keep the raw Transform pointer, so SetTarget is called on every tween
 * made here: the target is checked before the tween plays, and the lambdas are not called once it
 * is destroyed.
 */
#include "platform/tween/TransformTweens.h"

#include <cmath>

#include "platform/tween/TweenManager.h"

namespace engine {

namespace {

// std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float Snap(float v, bool snapping) { return snapping ? std::round(v) : v; }
Vector3 Snap(Vector3 v, bool snapping) {
    return snapping ? Vector3{std::round(v.x), std::round(v.y), std::round(v.z)} : v;
}

// One axis of a position: the others are read again at every step, so other tweens and
// scripts may move them meanwhile.
std::shared_ptr<Tweener<float>> MoveAxis(Transform* t, int axis, bool local, float end, float duration, bool snapping) {
    // Reading and writing must use the same space; otherwise a transform under a moved parent
    // would jump when the tween starts.
    auto get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
    auto set = [t, axis, local, snapping](float v) {
        Vector3 p = local ? t->localPosition() : t->position();
        // Only the moved axis is rounded; the other two are written back as they were read.
        p[axis] = Snap(v, snapping);
        if (local)
            t->set_localPosition(p);
        else
            t->set_position(p);
    };
    return TweenManager::To<float>(get, set, end, duration)->SetTarget(t);
}

}  // namespace

// Each step writes all three axes, so a MoveX running on the same transform would fight with it,
// and the later write in a frame would win. Use the single-axis forms to combine movements.
std::shared_ptr<Tweener<Vector3>> TransformTweens::Move(Transform* t, Vector3 end, float duration, bool snapping) {
    return TweenManager::To<Vector3>([t] { return t->position(); },
                                     [t, snapping](Vector3 v) { t->set_position(Snap(v, snapping)); }, end, duration)
        ->SetTarget(t);
}

// Axes 0, 1 and 2 are x, y and z; the `false` selects the world position, where the LocalMove
// forms pass `true`.
std::shared_ptr<Tweener<float>> TransformTweens::MoveX(Transform* t, float end, float duration, bool snapping) {
    return MoveAxis(t, 0, false, end, duration, snapping);
}
std::shared_ptr<Tweener<float>> TransformTweens::MoveY(Transform* t, float end, float duration, bool snapping) {
    return MoveAxis(t, 1, false, end, duration, snapping);
}
std::shared_ptr<Tweener<float>> TransformTweens::MoveZ(Transform* t, float end, float duration, bool snapping) {
    return MoveAxis(t, 2, false, end, duration, snapping);
}

// Moves in the parent's space, so the end stays fixed relative to a parent that itself moves
// during the tween.
std::shared_ptr<Tweener<Vector3>> TransformTweens::LocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    return TweenManager::To<Vector3>([t] { return t->localPosition(); },
                                     [t, snapping](Vector3 v) { t->set_localPosition(Snap(v, snapping)); }, end,
                                     duration)
        ->SetTarget(t);
}

std::shared_ptr<Tweener<float>> TransformTweens::LocalMoveX(Transform* t, float end, float duration, bool snapping) {
    return MoveAxis(t, 0, true, end, duration, snapping);
}
std::shared_ptr<Tweener<float>> TransformTweens::LocalMoveY(Transform* t, float end, float duration, bool snapping) {
    return MoveAxis(t, 1, true, end, duration, snapping);
}
std::shared_ptr<Tweener<float>> TransformTweens::LocalMoveZ(Transform* t, float end, float duration, bool snapping) {
    return MoveAxis(t, 2, true, end, duration, snapping);
}

std::shared_ptr<Tweener<Vector3>> TransformTweens::Scale(Transform* t, Vector3 end, float duration) {
    return TweenManager::To<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, end,
                                     duration)
        ->SetTarget(t);
}

// Each axis runs from its own start to the shared end: a scale of (1, 2, 4) tweened to 2 grows x,
// leaves y and shrinks z.
std::shared_ptr<Tweener<Vector3>> TransformTweens::Scale(Transform* t, float end, float duration) {
    return Scale(t, Vector3{end, end, end}, duration);
}

// Built directly because the mode needs a RotationTweener, which takes its ease in the
// constructor. defaultEase is read at this call, so changing it later does not affect this tween.
std::shared_ptr<RotationTweener> TransformTweens::Rotate(Transform* t, Vector3 endAngles, float duration,
                                                         RotateMode mode) {
    auto tween = std::make_shared<RotationTweener>([t] { return t->rotation(); },
                                                   [t](Quaternion q) { t->set_rotation(q); }, endAngles, mode,
                                                   duration, TweenManager::defaultEase);
    return TweenManager::Run(tween)->SetTarget(t);
}

// The lambdas use the local rotation, so with WorldAxisAdd the step is multiplied on the parent's
// side and turns about the parent's axes.
std::shared_ptr<RotationTweener> TransformTweens::LocalRotate(Transform* t, Vector3 endAngles, float duration,
                                                              RotateMode mode) {
    auto tween = std::make_shared<RotationTweener>([t] { return t->localRotation(); },
                                                   [t](Quaternion q) { t->set_localRotation(q); }, endAngles, mode,
                                                   duration, TweenManager::defaultEase);
    return TweenManager::Run(tween)->SetTarget(t);
}

// A quaternion end holds no count of turns, so a full turn needs the Euler overload with a mode
// such as FastBeyond360.
std::shared_ptr<Tweener<Quaternion>> TransformTweens::Rotate(Transform* t, Quaternion end, float duration) {
    return TweenManager::To<Quaternion>([t] { return t->rotation(); }, [t](Quaternion q) { t->set_rotation(q); }, end,
                                        duration)
        ->SetTarget(t);
}

std::shared_ptr<Tweener<Quaternion>> TransformTweens::LocalRotate(Transform* t, Quaternion end, float duration) {
    return TweenManager::To<Quaternion>([t] { return t->localRotation(); },
                                        [t](Quaternion q) { t->set_localRotation(q); }, end, duration)
        ->SetTarget(t);
}

// Snapping is handed to the Vibration here, not done in the setter as in LocalMove.
std::shared_ptr<Vibration> TransformTweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato,
                                                          float elasticity, bool snapping) {
    return TweenManager::Punch([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); }, punch,
                               duration, vibrato, elasticity)
        ->SetSnapping(snapping)
        ->SetTarget(t);
}

std::shared_ptr<Vibration> TransformTweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato,
                                                       float elasticity) {
    return TweenManager::Punch([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, punch,
                               duration, vibrato, elasticity)
        ->SetTarget(t);
}

// Vibrates the three local Euler angles as a plain Vector3, so `punch` is in degrees per axis.
std::shared_ptr<Vibration> TransformTweens::PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato,
                                                          float elasticity) {
    return TweenManager::Punch([t] { return t->localEulerAngles(); },
                               [t](Vector3 v) { t->set_localEulerAngles(v); }, punch, duration, vibrato, elasticity)
        ->SetTarget(t);
}

std::shared_ptr<Vibration> TransformTweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato,
                                                          float randomness, bool snapping, bool fadeOut) {
    return TweenManager::Shake([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); },
                               duration, strength, vibrato, randomness, fadeOut)
        ->SetSnapping(snapping)
        ->SetTarget(t);
}

// One strength for the three axes: 0.5 becomes (0.5, 0.5, 0.5). The Vector3 argument selects the
// overload above, so this does not call itself.
std::shared_ptr<Vibration> TransformTweens::ShakePosition(Transform* t, float duration, float strength, int vibrato,
                                                          float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

// Strength is in degrees here, not in position units. There is no snapping argument, so fadeOut
// directly follows randomness.
std::shared_ptr<Vibration> TransformTweens::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato,
                                                          float randomness, bool fadeOut) {
    return TweenManager::Shake([t] { return t->localEulerAngles(); },
                               [t](Vector3 v) { t->set_localEulerAngles(v); }, duration, strength, vibrato,
                               randomness, fadeOut)
        ->SetTarget(t);
}

std::shared_ptr<Vibration> TransformTweens::ShakeRotation(Transform* t, float duration, float strength, int vibrato,
                                                          float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

std::shared_ptr<Vibration> TransformTweens::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato,
                                                       float randomness, bool fadeOut) {
    return TweenManager::Shake([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, duration,
                               strength, vibrato, randomness, fadeOut)
        ->SetTarget(t);
}

// The number is passed on as it is, not multiplied by the current scale, so 0.2 asks for the same
// strength on a transform of scale 1 or 10.
std::shared_ptr<Vibration> TransformTweens::ShakeScale(Transform* t, float duration, float strength, int vibrato,
                                                       float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

}  // namespace engine
