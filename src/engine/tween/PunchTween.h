#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/tween/Tween.h"

namespace engine {

// The punch curve: a sway that starts towards +1, swings back and forth `oscillations`
// times over progress 0..1 and dies away linearly to 0. Backward swings are scaled by
// elasticity (0: the value only springs forward, 1: as far back as forward).
inline float punchWave(float t, float oscillations, float elasticity) {
    t = std::clamp(t, 0.0f, 1.0f);
    float swing = std::sin(2 * std::numbers::pi_v<float> * oscillations * t);
    if (swing < 0) swing *= elasticity;
    return (1 - t) * swing;
}

// Knocks a value (float, vec2 or vec3) by `amount` and lets it sway back to where it
// started: the classic punch on a scale or position.
template <typename T>
class PunchTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    // vibrato: swings per second (at least half a swing); elasticity in [0, 1].
    PunchTween(Getter get, Setter set, T amount, float seconds, int vibrato, float elasticity)
        : Tween(seconds),
          getter(std::move(get)),
          setter(std::move(set)),
          amount(amount),
          oscillations(std::max(0.5f, float(vibrato) * seconds)),
          elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

protected:
    void start() override { origin = getter ? getter() : T{}; }

    void showLoop(double at) override {
        if (setter)
            setter(origin + amount * punchWave(easedProgress(at), oscillations, elasticity));
    }

private:
    Getter getter;
    Setter setter;
    T amount;
    float oscillations;
    float elasticity;
    T origin{};
};

}  // namespace engine
