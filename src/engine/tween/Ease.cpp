/*
 * Computes eased progress, mostly from a set of in curves. ease() settles the ends and NaN first,
 * then picks the formula; the out and inOut templates derive most other forms, while bounce is
 * built from its out curve and sine has direct formulas. The helpers keep no state and get t
 * within [0, 1].
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Four arcs of one parabola, each touching 1 where it meets the next. As n is d squared, the first
// reaches 1 at t = 1 / d. The second is centred on 1.5 / d with its low point at 0.75, and at 2 /
// d gives 0.5 * 0.5 + 0.75 = 1.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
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

float power(float t, int exponent) {
    float r = 1;
    for (int i = 0; i < exponent; ++i)
        r *= t;
    return r;
}

float inSine(float t) {
    return 1 - std::cos(t * Pi / 2);
}
float inExpo(float t) {
    // The formula alone would give 2^-10, about 0.001, at t = 0.
    return t <= 0 ? 0 : std::exp2(10 * t - 10);
}
float inCirc(float t) {
    // The max keeps a negative number, and so NaN, out of the square root.
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float inBack(float t) {
    // Negative until t is about 0.63 (1.70158 / 2.70158), then climbs to 1.
    return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
}
float inElastic(float t) {
    if (t <= 0 || t >= 1) return t;
    // The sine repeats every 0.3 of t while its swing doubles every 0.1.
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * Pi / 3));
}
float inBounce(float t) {
    return 1 - outBounce(1 - t);
}

// Every in curve gives its out curve by turning it around, out(t) = 1 - in(1 - t),
// and its in-out curve by easing in over the first half and mirroring it over the second.
template <typename In>
float out(In in, float t) {
    return 1 - in(1 - t);
}
template <typename In>
float inOut(In in, float t) {
    // For the cubic, t = 0.25 gives 0.125 / 2 = 0.0625 and t = 0.75 gives 1 - 0.0625 = 0.9375.
    // Both halves meet at 0.5.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float ease(EaseType type, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    auto quad = [](float x) { return power(x, 2); };
    auto cubic = [](float x) { return power(x, 3); };
    auto quart = [](float x) { return power(x, 4); };
    auto quint = [](float x) { return power(x, 5); };
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::InSine:
            return inSine(t);
        case EaseType::OutSine:
            // Equals out(inSine, t), since cos((1 - t) * Pi / 2) is sin(t * Pi / 2).
            return std::sin(t * Pi / 2);
        case EaseType::InOutSine:
            return (1 - std::cos(t * Pi)) / 2;
        case EaseType::InQuad:
            return quad(t);
        case EaseType::OutQuad:
            return out(quad, t);
        case EaseType::InOutQuad:
            return inOut(quad, t);
        case EaseType::InCubic:
            return cubic(t);
        case EaseType::OutCubic:
            return out(cubic, t);
        case EaseType::InOutCubic:
            return inOut(cubic, t);
        case EaseType::InQuart:
            return quart(t);
        case EaseType::OutQuart:
            return out(quart, t);
        case EaseType::InOutQuart:
            return inOut(quart, t);
        case EaseType::InQuint:
            return quint(t);
        case EaseType::OutQuint:
            return out(quint, t);
        case EaseType::InOutQuint:
            return inOut(quint, t);
        case EaseType::InExpo:
            return inExpo(t);
        case EaseType::OutExpo:
            return out(inExpo, t);
        case EaseType::InOutExpo:
            return inOut(inExpo, t);
        case EaseType::InCirc:
            return inCirc(t);
        case EaseType::OutCirc:
            return out(inCirc, t);
        case EaseType::InOutCirc:
            return inOut(inCirc, t);
        case EaseType::InBack:
            return inBack(t);
        case EaseType::OutBack:
            return out(inBack, t);
        case EaseType::InOutBack:
            return inOut(inBack, t);
        case EaseType::InElastic:
            return inElastic(t);
        case EaseType::OutElastic:
            return out(inElastic, t);
        case EaseType::InOutElastic:
            return inOut(inElastic, t);
        case EaseType::InBounce:
            return inBounce(t);
        case EaseType::OutBounce:
            // Used directly, as inBounce is itself this curve turned around.
            return outBounce(t);
        case EaseType::InOutBounce:
            return inOut(inBounce, t);
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

}  // namespace engine
