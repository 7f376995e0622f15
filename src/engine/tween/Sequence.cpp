#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence::~Sequence() {
    // Someone may still hold a nested tween; it must not point back at a sequence that is gone.
    for (Step& step : steps) {
        if (step.tween && step.tween->parent == this) {
            step.tween->parent = nullptr;
            step.tween->killed = true;
        }
    }
}

Sequence& Sequence::append(Tween& tween) {
    adopt(tween, length);
    return *this;
}

Sequence& Sequence::join(Tween& tween) {
    adopt(tween, lastStart);
    return *this;
}

Sequence& Sequence::insert(float time, Tween& tween) {
    adopt(tween, std::max(0.0f, time));
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (!canChange()) return *this;
    length += std::max(0.0f, seconds);
    minimumLength = length;
    return *this;
}

Sequence& Sequence::appendCallback(Callback callback) {
    return insertCallback(float(length), std::move(callback));
}

Sequence& Sequence::insertCallback(float time, Callback callback) {
    if (!canChange() || !callback) return *this;
    double at = std::max(0.0f, time);
    steps.push_back({at, nullptr, std::move(callback)});
    minimumLength = std::max(minimumLength, at);
    length = std::max(length, at);
    return *this;
}

bool Sequence::canChange() {
    if (!hasBegun()) return true;
    Log::error("a sequence cannot change once it has started");
    return false;
}

bool Sequence::adopt(Tween& tween, double time) {
    if (!canChange()) return false;
    bool containsThis = false;
    for (const Tween* s = this; s; s = s->parent)
        if (s == &tween) containsThis = true;
    std::shared_ptr<Tween> owned = tween.weak_from_this().lock();
    if (containsThis || !owned || tween.parent || tween.begun || !tween.isActive()) {
        Log::error("a tween can go into one sequence only, before it starts");
        return false;
    }
    // Inside a sequence it no longer answers to kills by id or target.
    if (tween.manager) tween.manager->unindex(tween);
    tween.manager = nullptr;
    tween.parent = this;
    lastStart = time;
    length = std::max(length, time + tween.span());
    steps.push_back({time, std::move(owned), {}});
    return true;
}

void Sequence::start() {
    // Steps run in the order of their start times; steps that start together keep the order
    // they were added in. Settings changed after adding still count.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
    length = minimumLength;
    for (const Step& step : steps)
        if (step.tween) length = std::max(length, step.time + step.tween->span());
}

void Sequence::playLoop(double from, double at, bool fresh) {
    if (!forwardLoop()) {
        showAt(length - at);
        return;
    }
    if (fresh) {
        for (Step& step : steps)
            if (step.tween) step.tween->restartClock();
    }

    // Everything that starts up to `at` plays up to `at`; a callback runs when its time lies
    // in (from, at], or in [0, at] on the first pass of a loop.
    double previous = fresh ? -1 : from;
    for (Step& step : steps) {
        if (!alive()) return;
        if (step.time > at) break;
        if (!step.tween) {
            if (step.time > previous) step.callback();
            continue;
        }
        Tween& tween = *step.tween;
        if (tween.completed || tween.killed) continue;
        double wanted = std::min(at - step.time, tween.span());
        tween.advance(std::max(0.0, wanted - tween.timePlayed));
    }
}

void Sequence::showLoop(double at) {
    showAt(forwardLoop() ? at : length - at);
}

void Sequence::rewind() {
    showAt(0);
}

void Sequence::showAt(double time) {
    // Steps not reached yet go back to their start, latest first, so that the earliest one
    // wins on a value several of them share; the steps reached then show their state.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->tween && !step->tween->killed && step->time > time && step->tween->begun)
            step->tween->seek(0);
    }
    for (Step& step : steps) {
        if (step.tween && !step.tween->killed && step.time <= time)
            step.tween->seek(time - step.time);
    }
}

}  // namespace engine
