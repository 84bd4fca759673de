/*
 * Lays child tweens and callbacks out in seconds on one timeline and plays them as a single tween.
 * Additions grow duration_ and set lastPlaced_ for a later Join, and do nothing once started_ is
 * set. Sample turns eased fractions into a stretch of seconds, stops at each callback passed going
 * forward, and uses Show to bring the children to that moment. The sequence must be owned by a
 * shared_ptr, because the building calls return shared_from_this.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

namespace engine {

Sequence::Sequence() : TweenSettings<Sequence>(0.0f, Ease::Linear) {}

std::shared_ptr<Sequence> Sequence::Append(const std::shared_ptr<Tween>& tween) {
    Place(duration_, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Join(const std::shared_ptr<Tween>& tween) {
    Place(lastPlaced_, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Insert(float time, const std::shared_ptr<Tween>& tween) {
    Place(std::max(0.0f, time), tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    if (!started_) {
        lastPlaced_ = duration_;
        duration_ += std::max(0.0f, seconds);
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendCallback(TweenCallback callback) {
    return InsertCallback(duration_, std::move(callback));
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float time, TweenCallback callback) {
    if (!started_) {
        time = std::max(0.0f, time);
        // upper_bound keeps callbacks of equal time in the order they were added, and the early
        // break in Sample relies on calls_ being sorted.
        auto at = std::upper_bound(calls_.begin(), calls_.end(), time,
                                   [](float t, const Call& c) { return t < c.time; });
        calls_.insert(at, Call{time, std::move(callback)});
        lastPlaced_ = time;
        duration_ = std::max(duration_, time);
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

void Sequence::Place(float time, const std::shared_ptr<Tween>& tween) {
    if (started_ || !tween || tween.get() == this || tween->nested_ || tween->killed_) return;
    tween->nested_ = true;
    if (tween->loops_ < 0) tween->loops_ = 1;
    // A 2 s tween with a 0.5 s delay appended at 3 s starts at 3.5 and makes the timeline 5.5 s
    // long. lastPlaced_ becomes 3, so a Join lines up with the place before the delay.
    const float start = time + std::max(0.0f, tween->delay_);
    tween->delay_ = 0.0f;
    items_.push_back({tween, start});
    lastPlaced_ = time;
    duration_ = std::max(duration_, start + tween->Total());
}

void Sequence::Sample(int, float from, float to) {
    const float end = to * duration_;
    if (from == kBefore || from <= to) {
        // -1 lies before the earliest possible time, so a callback at 0 fires on entry. Later
        // steps exclude `begin`, so a callback exactly on the border of two steps fires once.
        const float begin = from == kBefore ? -1.0f : from * duration_;
        for (const Call& call : calls_) {
            if (call.time <= begin) continue;
            if (call.time > end) break;
            Show(call.time);
            Fire(call.callback);
            if (killed_) return;
        }
    }
    Show(end);
}

// Shows every tween of the timeline at `time`: those not reached yet go back to their start
// (the latest first), then the others play in the order they were added, so that of two
// tweens over one value the later one wins.
void Sequence::Show(float time) {
    for (auto it = items_.rbegin(); it != items_.rend() && !killed_; ++it) {
        if (time < it->start && !it->tween->killed_ && !it->tween->TargetGone()) it->tween->Rewind();
    }
    for (const Item& item : items_) {
        if (killed_) return;
        Tween& tween = *item.tween;
        const float local = time - item.start;
        if (local < 0.0f || tween.killed_ || tween.TargetGone()) continue;
        if (tween.complete_ && local >= tween.Total()) continue;  // already shown at its end
        tween.Goto(local);
    }
}

void Sequence::OnKilled() {
    // Only the flag is set, so the children's own onKill_ callbacks do not run here.
    for (const Item& item : items_) item.tween->killed_ = true;
}

}  // namespace engine
