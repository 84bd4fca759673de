#pragma once
// TweenManager: makes tweens and runs them. Every frame, after routines and delayed calls and
// before LateUpdate, it advances each running tween by the frame's scaled time (or the
// unscaled time for tweens that ignore timeScale), in the order they were made. A tween made
// during that pass starts moving in the next one.
//
// Default ease: tweens made here start with `defaultEase` (out-quad unless the game changes it);
// sequences start linear.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tweener.h"
#include "platform/tween/Vibration.h"

namespace engine {

class TweenManager {
public:
    static inline Ease defaultEase = Ease::OutQuad;

    // A tween of any value from what getter reads when it starts to endValue.
    template <class T>
    static std::shared_ptr<Tweener<T>> To(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                          float duration) {
        auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), endValue, duration, defaultEase);
        Add(tween);
        return tween;
    }
    static std::shared_ptr<Sequence> CreateSequence();
    // Runs a tween of another kind (a RotationTweener, say) made by its constructor.
    template <class T>
    static std::shared_ptr<T> Run(std::shared_ptr<T> tween) {
        Add(tween);
        return tween;
    }
    // Punches and shakes of a Vector3 value (see Vibration).
    static std::shared_ptr<Vibration> Punch(Vibration::Getter getter, Vibration::Setter setter, Vector3 punch,
                                            float duration, int vibrato = 10, float elasticity = 1.0f);
    static std::shared_ptr<Vibration> Shake(Vibration::Getter getter, Vibration::Setter setter, float duration,
                                            Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                                            bool fadeOut = true);

    // Kill the running tweens with this id, or this target; with complete each jumps to its end
    // first. They return how many were killed. Tweens inside sequences are reached only
    // through their sequence.
    static int Kill(int id, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(int id);
    static bool IsTweening(const Object* target);
    static int TotalPlayingTweens();

private:
    // One pass over the running tweens (an engine system, each frame).
    static void Update(float deltaTime, float unscaledDeltaTime);
    static void Add(std::shared_ptr<Tween> tween);
    template <class Match>
    static int KillWhere(Match match, bool complete);
};

}  // namespace engine
