#pragma once
// Tweener<T>: moves one value (float, Vector2, Vector3, Quaternion, Color) from what `getter`
// reads when the tween starts to `endValue`, writing each step through `setter`.
#include <functional>
#include <utility>

#include "platform/tween/TweenSettings.h"
#include "platform/tween/TweenValue.h"

namespace engine {

template <class T>
class Tweener final : public TweenSettings<Tweener<T>> {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Getter getter, Setter setter, T endValue, float duration, Ease ease)
        : TweenSettings<Tweener<T>>(duration, ease),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          input_(endValue),
          end_(endValue) {}

    // Known once the tween has started.
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

private:
    void Startup() override {
        start_ = getter_();
        end_ = this->relative_ ? TweenValue<T>::Add(start_, input_) : input_;
    }
    float ChangeDistance() const override { return TweenValue<T>::Distance(start_, end_); }
    void Sample(int loop, float, float to) override {
        if (this->loopType_ == LoopType::Incremental && loop > 0) {
            setter_(TweenValue<T>::At(TweenValue<T>::Incremented(start_, end_, loop),
                                      TweenValue<T>::Incremented(start_, end_, loop + 1), to));
        } else {
            setter_(TweenValue<T>::At(start_, end_, to));
        }
    }

    Getter getter_;
    Setter setter_;
    T input_;
    T start_{};
    T end_;
};

}  // namespace engine
