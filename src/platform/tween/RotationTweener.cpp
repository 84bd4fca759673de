/*
 * Turns a rotation that lives outside the class, reached through getter_ and setter_, by an Euler
 * input. Startup reads the start state once and prepares either an end quaternion (Fast) or a
 * change in degrees (the other modes), from which Sample writes a rotation at each step. Fast and
 * FastBeyond360 work from the stored start, so they overwrite what others did meanwhile. The two
 * add modes read the live rotation instead and keep their running total in applied_.
 */
#include "platform/tween/RotationTweener.h"

#include "platform/tween/TweenValue.h"

namespace engine {

RotationTweener::RotationTweener(Getter getter, Setter setter, Vector3 endAngles, RotateMode mode, float duration,
                                 Ease ease)
    : TweenSettings<RotationTweener>(duration, ease),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      input_(endAngles),
      mode_(mode) {}

void RotationTweener::Startup() {
    base_ = getter_();
    startAngles_ = base_.eulerAngles();
    switch (mode_) {
        case RotateMode::Fast:
            end_ = relative_ ? base_ * Quaternion::Euler(input_) : Quaternion::Euler(input_);
            break;
        case RotateMode::FastBeyond360:
            change_ = relative_ ? input_ : input_ - startAngles_;
            break;
        case RotateMode::LocalAxisAdd:
        case RotateMode::WorldAxisAdd:
            change_ = input_;
            applied_ = Vector3::zero();
            break;
    }
}

float RotationTweener::ChangeDistance() const {
    return mode_ == RotateMode::Fast ? Quaternion::Angle(base_, end_) : change_.magnitude();
}

void RotationTweener::Sample(int loop, float, float to) {
    const int done = loopType_ == LoopType::Incremental ? loop : 0;
    // Loop 2 of an Incremental tween at eased 0.5 gives 2.5, so a change of 90 degrees stands at
    // 225. The other loop types use `to` alone.
    const float turned = static_cast<float>(done) + to;
    switch (mode_) {
        case RotateMode::Fast:
            if (done == 0) {
                setter_(TweenValue<Quaternion>::At(base_, end_, to));
            } else {
                setter_(TweenValue<Quaternion>::At(TweenValue<Quaternion>::Incremented(base_, end_, done),
                                                   TweenValue<Quaternion>::Incremented(base_, end_, done + 1), to));
            }
            break;
        case RotateMode::FastBeyond360:
            setter_(Quaternion::Euler(startAngles_ + change_ * turned));
            break;
        case RotateMode::LocalAxisAdd:
        case RotateMode::WorldAxisAdd: {
            // Only the turn since the last step is added, so that other turns (another spin
            // of the same object, say) add up with this one.
            const Vector3 applied = change_ * turned;
            const Quaternion step = Quaternion::Euler(applied - applied_);
            // This has to hold the whole turn added so far: when `turned` drops, on a new Restart
            // loop or a rewind, the next difference turns back what was added.
            applied_ = applied;
            setter_(mode_ == RotateMode::LocalAxisAdd ? getter_() * step : step * getter_());
            break;
        }
    }
}

}  // namespace engine
