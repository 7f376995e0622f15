#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace engine {

// How each kind of value blends and adds up. Blends are not clamped, so back and
// elastic eases overshoot; rotations take the shorter way round.
inline float blendValues(float a, float b, float t) {
    return a + (b - a) * t;
}
template <glm::length_t N>
glm::vec<N, float> blendValues(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float t) {
    return a + (b - a) * t;
}
inline glm::quat blendValues(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

inline float offsetValue(float a, float b) {
    return a + b;
}
template <glm::length_t N>
glm::vec<N, float> offsetValue(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return a + b;
}
// A relative rotation turns on from the start, about the target's own axes.
inline glm::quat offsetValue(const glm::quat& a, const glm::quat& b) {
    return a * b;
}

// Moves one value (float, vec2, vec3, vec4 colour or quat) from where it is when the
// tween starts to an end value, through a getter and a setter.
template <typename T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter get, Setter set, T end, float seconds)
        : Tween(seconds), getter(std::move(get)), setter(std::move(set)), endValue(end) {}

    // Starts from this value instead of reading the getter.
    void setStartValue(T value) { startOverride = value; }

protected:
    void start() override {
        T current = startOverride ? *startOverride : (getter ? getter() : endValue);
        T target = isRelative() ? offsetValue(current, endValue) : endValue;
        first = isFrom() ? target : current;
        last = isFrom() ? current : target;
    }

    void showLoop(double at) override {
        if (setter) setter(blendValues(first, last, easedProgress(at)));
    }

private:
    Getter getter;
    Setter setter;
    T endValue;
    std::optional<T> startOverride;
    T first{};
    T last{};
};

}  // namespace engine
