#pragma once
// The chained settings of every kind of tween; each returns the tween itself, so
//   TweenManager::To(...)->SetEase(Ease::InOutSine)->SetDelay(0.2f)->OnComplete(done);
// Settings are read when the tween starts; change them in the statement that makes it.
#include <memory>
#include <utility>

#include "platform/tween/Tween.h"

namespace engine {

template <class Self>
class TweenSettings : public Tween {
public:
    std::shared_ptr<Self> SetId(int id) {
        id_ = id;
        return self();
    }
    // Kill(target) finds the tween by it, and the tween ends quietly once it is destroyed.
    std::shared_ptr<Self> SetTarget(Object* target) {
        target_ = target;
        hasTarget_ = target != nullptr;
        return self();
    }
    std::shared_ptr<Self> SetDelay(float seconds) {
        delay_ = seconds;
        return self();
    }
    // loops: how many times it plays; -1 plays for ever.
    std::shared_ptr<Self> SetLoops(int loops, LoopType type = LoopType::Restart) {
        loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        loopType_ = type;
        return self();
    }
    // overshoot: how far the Back curves swing past their ends.
    std::shared_ptr<Self> SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot) {
        ease_ = ease;
        overshoot_ = overshoot;
        return self();
    }
    // The end value is an offset from the start value.
    std::shared_ptr<Self> SetRelative(bool relative = true) {
        relative_ = relative;
        return self();
    }
    // The duration is a speed in units per second (not inside sequences).
    std::shared_ptr<Self> SetSpeedBased(bool speedBased = true) {
        speedBased_ = speedBased;
        return self();
    }
    // Plays on the unscaled clock, so timeScale (a pause at 0) does not touch it.
    std::shared_ptr<Self> SetIgnoreTimeScale(bool ignore = true) {
        ignoreTimeScale_ = ignore;
        return self();
    }
    // When it starts playing, after its delay.
    std::shared_ptr<Self> OnStart(TweenCallback callback) {
        onStart_ = std::move(callback);
        return self();
    }
    // After every step that moves it.
    std::shared_ptr<Self> OnUpdate(TweenCallback callback) {
        onUpdate_ = std::move(callback);
        return self();
    }
    std::shared_ptr<Self> OnComplete(TweenCallback callback) {
        onComplete_ = std::move(callback);
        return self();
    }
    // When it is killed, completed or not (not when its target was destroyed).
    std::shared_ptr<Self> OnKill(TweenCallback callback) {
        onKill_ = std::move(callback);
        return self();
    }

protected:
    using Tween::Tween;

private:
    std::shared_ptr<Self> self() { return std::static_pointer_cast<Self>(shared_from_this()); }
};

}  // namespace engine
