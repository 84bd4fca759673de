#pragma once
// Tween: the timeline shared by single tweens (Tweener, RotationTweener, Vibration) and
// sequences. A tween waits its delay, then plays its loops over `duration` seconds each, eased,
// on the scaled clock or (ignoring timeScale) on the unscaled one. It is made by TweenManager, which advances it
// once per frame after routines and delayed calls, and killed when it completes.
//
// Start values are read when the tween starts (after its delay, or when its sequence reaches
// it), not when it is made. A tween with a target ends quietly (no further calls, no callbacks)
// once that target is destroyed.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"

namespace engine {

enum class LoopType {
    Restart,      // each loop plays from the start again
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

using TweenCallback = std::function<void()>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // False once killed (completed tweens are killed too).
    bool IsActive() const { return !killed_; }
    bool IsComplete() const { return complete_; }
    // Seconds of one loop, or of all of them (negative for endless loops); the delay not included.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended, within the current loop or in all.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    const std::optional<int>& id() const { return id_; }
    Object* target() const { return target_.get(); }

    // Stops the tween for good; with complete it first jumps to its end (OnComplete runs).
    // OnKill runs either way. Endless tweens complete at the end of their current loop.
    void Kill(bool complete = false);
    // Jumps to the end, runs OnComplete, and is then killed.
    void Complete();

protected:
    explicit Tween(float duration, Ease ease) : duration_(duration), ease_(ease) {}

    // Reads start values; runs once, when the tween first plays.
    virtual void Startup() {}
    // Distance from start to end, for speed-based tweens (duration_ then holds units per second).
    virtual float ChangeDistance() const { return 0.0f; }
    // Shows the tween within loop `loop`, moving from eased fraction `from` to `to`. `from` is
    // kBefore when the loop is entered from its beginning.
    virtual void Sample(int loop, float from, float to) = 0;
    virtual void OnKilled() {}

    static constexpr float kBefore = -1.0f;

    std::optional<int> id_;
    Ref<Object> target_;
    bool hasTarget_ = false;
    float duration_;
    float delay_ = 0.0f;
    int loops_ = 1;  // -1: endless
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    float overshoot_ = Easing::kDefaultOvershoot;
    bool relative_ = false;
    bool speedBased_ = false;
    bool ignoreTimeScale_ = false;
    TweenCallback onStart_, onUpdate_, onComplete_, onKill_;

    bool started_ = false;
    bool killed_ = false;
    bool complete_ = false;
    bool nested_ = false;  // driven by a sequence, not by the manager

private:
    friend class TweenManager;
    friend class Sequence;

    // Advances a tween run by the manager by dt seconds of its clock.
    void Advance(float dt);
    // Shows the tween at `position` seconds after its delay (clamped to its end).
    void Goto(float position);
    // Shows a started tween at its beginning without callbacks (a sequence rewinding it).
    void Rewind();
    void Finish();
    void Locate(float position, int& loop, float& fraction) const;
    float Map(int loop, float fraction) const;
    float Total() const;
    bool TargetGone() const { return hasTarget_ && !target_.get(); }
    static void Fire(const TweenCallback& callback);

    float delayElapsed_ = 0.0f;
    float position_ = 0.0f;
    int loop_ = 0;          // where position_ is: the loop
    float fraction_ = 0.0f;  // and the raw fraction of it
    bool rendered_ = false;
};

}  // namespace engine
