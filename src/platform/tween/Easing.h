#pragma once
// The standard easing curves, by name. Each maps the elapsed fraction t of a tween (0..1) to the
// fraction of the change applied; every curve gives 0 at t = 0 and 1 at t = 1, Back and Elastic
// overshoot in between.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

struct Easing {
    // How far the Back curves swing past their ends.
    static constexpr float kDefaultOvershoot = 1.70158f;

    // t is clamped to [0, 1]; overshoot is used by the Back curves only.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
};

}  // namespace engine
