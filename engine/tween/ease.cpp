#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math.h"

namespace rf {
namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The sine eases run every frame for many tweens. sin and cos of a float angle are taken
// from Taylor series in double on [-pi/4, pi/4], about 1e-11 off at the ends: far below a
// float's step, so the results round as the maths library's do (one in several thousand
// angles lands one step apart) at a fraction of its cost.
constexpr double kPi = 3.14159265358979323846;

double SinNear(double x) {
    double y = x * x;
    return x + x * y * (-1 / 6. + y * (1 / 120. + y * (-1 / 5040. + y * (1 / 362880. + y * (-1 / 39916800.)))));
}
double CosNear(double x) {
    double y = x * x;
    return 1 + y * (-1 / 2. + y * (1 / 24. + y * (-1 / 720. + y * (1 / 40320. + y * (-1 / 3628800. +
                                                                                       y * (1 / 479001600.))))));
}
// cos x for x in [0, pi].
float CosUpToPi(float angle) {
    double x = angle;
    if (x <= kPi / 4) return static_cast<float>(CosNear(x));
    if (x < 3 * kPi / 4) return static_cast<float>(SinNear(kPi / 2 - x));
    return static_cast<float>(-CosNear(kPi - x));
}
// sin x for x in [0, pi / 2].
float SinUpToHalfPi(float angle) {
    double x = angle;
    return static_cast<float>(x <= kPi / 4 ? SinNear(x) : CosNear(kPi / 2 - x));
}

float Elastic(float t) {  // the out form; the others are built from it
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float c = 2 * Mathf::PI / 0.3f;
    return std::pow(2.f, -10 * t) * std::sin((t - 0.075f) * c) + 1;
}
}  // namespace

float EvaluateEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float PI = Mathf::PI;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - CosUpToPi(t * PI / 2);
        case Ease::OutSine:
            return SinUpToHalfPi(t * PI / 2);
        case Ease::InOutSine:
            return -(CosUpToPi(PI * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InQuint:
            return std::pow(t, 5.f);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
        case Ease::InExpo:
            return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2 * t, 2.f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : (std::pow(2 * t - 2, 2.f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::InElastic:
            return 1 - Elastic(1 - t);
        case Ease::OutElastic:
            return Elastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? (1 - Elastic(1 - 2 * t)) / 2 : (1 + Elastic(2 * t - 1)) / 2;
    }
    return t;
}

}  // namespace rf
