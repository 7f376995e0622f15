#pragma once

#include <functional>

namespace engine {

// The standard easing curves. Every curve maps 0 to 0 and 1 to 1; back and
// elastic curves leave [0, 1] in between.
// clang-format off
enum class EaseType {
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
// clang-format on

// A curve of the caller's own: progress in [0, 1] to eased progress.
using EaseCurve = std::function<float(float)>;

// How far the back curves swing past their ends.
inline constexpr float BackOvershoot = 1.70158f;

// The eased value of progress t; t is clamped to [0, 1] so the ends are exact.
float ease(EaseType type, float t);

}  // namespace engine
