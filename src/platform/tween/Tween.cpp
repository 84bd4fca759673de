/*
 * Runs the timeline of one tween. Advance takes frame time, uses up the delay and calls Goto,
 * while a sequence calls Goto and Rewind directly. Goto starts the tween on first use, finds the
 * loop with Locate, eases with Map and hands the result to the virtual Sample. position_, loop_
 * and fraction_ describe the spot last shown. Goto tests killed_ again before going on after a
 * callback or Sample, since either may kill the tween.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    return loops_ < 0 ? -1.0f : duration_ * static_cast<float>(loops_);
}

float Tween::Elapsed(bool includeLoops) const { return includeLoops ? position_ : fraction_ * duration_; }

int Tween::CompletedLoops() const { return position_ > 0.0f && fraction_ >= 1.0f ? loop_ + 1 : loop_; }

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !complete_) {
        Complete();
        // Complete has already killed a tween that is not nested; going on would run onKill_
        // twice.
        if (killed_) return;
    }
    killed_ = true;
    OnKilled();
    Fire(onKill_);
}

void Tween::Complete() {
    if (killed_ || complete_) return;
    if (TargetGone()) {
        killed_ = true;
        return;
    }
    float end = Total();
    // At 5 s with 2 s loops this gives (2 + 1) × 2 = 6, the end of the current loop; Total is
    // infinite here.
    if (loops_ < 0 && duration_ > 0.0f) end = (std::floor(position_ / duration_) + 1.0f) * duration_;
    Goto(end);
    if (killed_) return;
    if (!complete_) Finish();
    // A nested tween stays alive, so that its sequence can still rewind and replay it.
    if (!killed_ && !nested_) Kill();
}

void Tween::Advance(float dt) {
    if (killed_) return;
    if (TargetGone()) {
        killed_ = true;
        return;
    }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time beyond the delay is played at once: with a delay of 1, 0.95 waited and a dt of 0.1,
        // 0.05 is left.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    Goto(position_ + dt);
    if (complete_ && !killed_) Kill();
}

void Tween::Goto(float position) {
    if (!started_) {
        started_ = true;
        Startup();
        if (speedBased_ && !nested_) {
            const float speed = duration_;
            // Needs the values read by Startup and must come before Total is taken: a distance of
            // 10 at speed 4 lasts 2.5 s.
            duration_ = speed > 0.0f ? ChangeDistance() / speed : 0.0f;
        }
        Fire(onStart_);
        if (killed_) return;
    }
    const float total = Total();
    position = std::clamp(position, 0.0f, total);
    int toLoop;
    float to;
    Locate(position, toLoop, to);
    if (!rendered_ || position >= position_) {
        int loop = rendered_ ? loop_ : 0;
        float from = rendered_ ? fraction_ : kBefore;
        for (; loop < toLoop; ++loop) {
            // Each loop passed is played to its end, so a long frame does not skip the callbacks
            // of a sequence.
            Sample(loop, Map(loop, from), Map(loop, 1.0f));
            if (killed_) return;
            // Map turns this 0 into 1 on backward loops; kBefore would make a sequence fire its
            // callbacks while going back.
            from = loopType_ == LoopType::Yoyo ? 0.0f : kBefore;
        }
        Sample(toLoop, Map(toLoop, from), Map(toLoop, to));
    } else {
        // Going back (a sequence rewinding or reversing it) shows the spot and passes nothing.
        const float at = Map(toLoop, to);
        Sample(toLoop, at, at);
    }
    if (killed_) return;
    position_ = position;
    loop_ = toLoop;
    fraction_ = to;
    rendered_ = true;
    Fire(onUpdate_);
    if (killed_) return;
    if (position >= total) {
        if (!complete_) Finish();
    } else {
        complete_ = false;
    }
}

void Tween::Rewind() {
    if (!started_) return;
    const float at = Map(0, 0.0f);
    Sample(0, at, at);
    position_ = 0.0f;
    loop_ = 0;
    fraction_ = 0.0f;
    // The next Goto enters from kBefore again, while started_ stays set, so the start values are
    // not read anew.
    rendered_ = false;
    complete_ = false;
}

void Tween::Finish() {
    complete_ = true;
    Fire(onComplete_);
}

// Loop k covers the positions (k × duration, (k + 1) × duration]; position 0 is the start of loop 0.
void Tween::Locate(float position, int& loop, float& fraction) const {
    loop = 0;
    if (duration_ <= 0.0f) {
        fraction = 1.0f;
        return;
    }
    if (position <= 0.0f) {
        fraction = 0.0f;
        return;
    }
    const float q = position / duration_;
    // With 2 s loops, 4 s gives loop 1 at fraction 1, and 4.5 s gives loop 2 at 0.25.
    loop = static_cast<int>(std::ceil(q)) - 1;
    fraction = std::clamp(q - static_cast<float>(loop), 0.0f, 1.0f);
    if (loops_ > 0 && loop >= loops_) {
        loop = loops_ - 1;
        fraction = 1.0f;
    }
}

float Tween::Map(int loop, float fraction) const {
    // Evaluate clamps its input to 0..1, which would lose the marker.
    if (fraction == kBefore) return kBefore;
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    return Easing::Evaluate(ease_, backwards ? 1.0f - fraction : fraction, overshoot_);
}

float Tween::Total() const {
    if (duration_ <= 0.0f) return 0.0f;
    return loops_ < 0 ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(loops_);
}

void Tween::Fire(const TweenCallback& callback) {
    if (!callback) return;
    const TweenCallback call = callback;  // the callback may replace itself
    call();
}

}  // namespace engine
