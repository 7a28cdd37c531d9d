#pragma once
// Easing functions: map a tween's linear progress t (0..1) to the value
// progress. Overshooting eases (Back, Elastic) leave 0..1 in between but
// always give exactly 0 at 0 and 1 at 1.
#include <functional>

namespace rf {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// A custom ease, e.g. an AnimationCurve or a lambda.
using EaseFunction = std::function<float(float)>;

float EvaluateEase(Ease ease, float t);

}  // namespace rf
