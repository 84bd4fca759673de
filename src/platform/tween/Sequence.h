#pragma once
// Sequence: tweens, intervals and callbacks laid out on one timeline and played as one tween.
// A tween put in a sequence is no longer run on its own: the sequence starts it (reading its
// start values) when the timeline reaches it, and its delay shifts it along the timeline. Its
// loops must be finite (endless counts once); being speed-based has no effect in a sequence.
// Callbacks run when the timeline passes them going forward. Build a sequence in the statement
// that makes it: once it has started, further additions are ignored.
#include <memory>
#include <vector>

#include "platform/tween/TweenSettings.h"

namespace engine {

class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence();

    // At the end of the timeline.
    std::shared_ptr<Sequence> Append(const std::shared_ptr<Tween>& tween);
    // At the same time as the tween, interval or callback added last.
    std::shared_ptr<Sequence> Join(const std::shared_ptr<Tween>& tween);
    // At `time` seconds from the start of the timeline.
    std::shared_ptr<Sequence> Insert(float time, const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    std::shared_ptr<Sequence> AppendCallback(TweenCallback callback);
    std::shared_ptr<Sequence> InsertCallback(float time, TweenCallback callback);

private:
    struct Item {
        std::shared_ptr<Tween> tween;
        float start;
    };
    struct Call {
        float time;
        TweenCallback callback;
    };

    void Place(float time, const std::shared_ptr<Tween>& tween);
    void Sample(int loop, float from, float to) override;
    void Show(float time);
    void OnKilled() override;

    std::vector<Item> items_;
    std::vector<Call> calls_;  // in time order
    float lastPlaced_ = 0.0f;
};

}  // namespace engine
