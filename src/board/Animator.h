#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Easing curves the board asks for; Default is whatever the tween engine uses
// when no curve is set.
enum class Ease { Default, Linear, OutSine };

// One tween of a sequence. begin() reads the start values when the tween
// starts; apply(t) gets the eased progress from 0 to 1.
struct TweenStep {
    float at = 0;
    float duration = 0;
    Ease ease = Ease::Default;
    const void* target = nullptr;
    std::function<void()> begin;
    std::function<void(float)> apply;
};

// A sequence of tweens placed at given times, with an id for killing it and a
// completion callback that runs when the last tween has ended.
struct TweenSequence {
    std::string id;
    std::vector<TweenStep> steps;
    std::function<void()> onComplete;
};

// The board's view of the tween engine.
class Animator {
public:
    virtual ~Animator() = default;
    virtual void play(TweenSequence sequence) = 0;
    // Kills every sequence with this id (no completion callback runs).
    virtual void kill(std::string_view id) = 0;
    // Kills every sequence that has a tween on this target.
    virtual void killTarget(const void* target) = 0;
};

// Runs nothing: sequences never start and never complete.
class NullAnimator : public Animator {
public:
    void play(TweenSequence) override {}
    void kill(std::string_view) override {}
    void killTarget(const void*) override {}
};

}  // namespace game
