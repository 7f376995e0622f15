/*
 * Keeps one animation's clock and turns it into a delay, a loop index and a position within that
 * loop. Two paths move the clock: advance plays on by a time step and runs the callbacks, while
 * seek jumps to a time and runs neither on-update nor on-complete. Both call start once, when the
 * delay is first over, then pass the position to playLoop or showLoop.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Frame steps summed in floating point miss exact ends by a hair; a loop this close to
// its end counts as ended, so a tween does not need an extra frame to land.
constexpr double TimeEpsilon = 1e-6;

}  // namespace

Tween& Tween::setDelay(float seconds) {
    delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setEase(EaseType type) {
    easing = type;
    return *this;
}

Tween& Tween::setEase(EaseCurve curve) {
    // An empty curve is ignored, because easedProgress would throw on calling it.
    if (curve) easing = std::move(curve);
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    loops = count < 0 ? -1 : std::max(1, count);
    loopType = type;
    return *this;
}

Tween& Tween::setRelative(bool on) {
    relative = on;
    return *this;
}

Tween& Tween::from(bool on) {
    fromEnd = on;
    return *this;
}

Tween& Tween::setId(std::string text) {
    // Must come before the change: the manager finds the old index entry by the id the tween still
    // has.
    if (manager) manager->retag(*this);
    textId = std::move(text);
    return *this;
}

Tween& Tween::setTarget(const void* key) {
    if (manager) manager->retag(*this);
    targetKey = key;
    return *this;
}

Tween& Tween::onComplete(Callback callback) {
    completeCallback = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(Callback callback) {
    updateCallback = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    if (!isActive()) return;
    // Set before the callback runs, so a kill from inside it returns at the check above. seek
    // still works on a killed tween.
    killed = true;
    if (!complete) return;
    // An endless tween completes at the end of one loop.
    double end = loops < 0 ? delay + length : span();
    seek(end);
    completed = true;
    if (completeCallback) completeCallback();
}

bool Tween::isActive() const {
    return !completed && alive();
}

bool Tween::isPlaying() const {
    return isActive() && begun && timePlayed >= delay;
}

float Tween::easedProgress(double at) const {
    float t = length > 0 ? float(std::clamp(at / length, 0.0, 1.0)) : 1.0f;
    // Turned before easing, so a yoyo return retraces the way out: a quarter into it, the ease is
    // read at 0.75.
    if (!forwardLoop()) t = 1 - t;
    if (auto* type = std::get_if<EaseType>(&easing)) return ease(*type, t);
    return std::get<EaseCurve>(easing)(t);
}

int Tween::loopCount() const {
    // A zero-length loop or an endless loop inside a sequence would never end: play it once.
    if (loops < 0 && (parent || length <= 0)) return 1;
    return loops;
}

double Tween::span() const {
    int count = loopCount();
    if (count < 0) return std::numeric_limits<double>::infinity();
    return delay + length * count;
}

bool Tween::alive() const {
    for (const Tween* t = this; t; t = t->parent)
        if (t->killed) return false;
    return true;
}

double Tween::advance(double dt) {
    if (completed || !alive()) return dt;
    if (timePlayed < delay) {
        double wait = delay - timePlayed;
        if (dt < wait - TimeEpsilon) {
            timePlayed += dt;
            return 0;
        }
        // Time beyond the delay is played at once: with 0.5 s to wait and a step of 0.7, the first
        // loop gets 0.2.
        timePlayed = delay;
        dt = std::max(0.0, dt - wait);
    }
    if (!begun) {
        begun = true;
        start();
    }

    // Play through as many loops as dt reaches; the rest of a finished loop carries on
    // into the next one.
    int count = loopCount();
    while (true) {
        double room = length - loopPosition;
        bool ends = dt >= room - TimeEpsilon;
        // Stepping by the exact room lands on the loop's end. At 0.9 of a 1 s loop, a dt of 0.3
        // plays 0.1 and leaves 0.2 for the next loop.
        double step = ends ? room : dt;
        double from = loopPosition;
        loopPosition += step;
        timePlayed += step;
        dt = ends ? std::max(0.0, dt - room) : 0;
        bool fresh = loopFresh;
        loopFresh = false;
        playLoop(from, loopPosition, fresh);
        // playLoop may run code that kills this tween or a sequence around it; nothing more may
        // run then.
        if (!alive()) return 0;
        if (!ends) break;
        if (count >= 0 && loopIndex + 1 >= count) {
            completed = true;
            if (updateCallback) updateCallback();
            if (completeCallback && alive()) completeCallback();
            return dt;
        }
        ++loopIndex;
        loopPosition = 0;
        loopFresh = true;
        if (loopType == LoopType::Restart) rewind();
    }
    if (updateCallback) updateCallback();
    return 0;
}

void Tween::seek(double time) {
    double end = span();
    time = std::clamp(time, 0.0, end);
    timePlayed = time;
    completed = time >= end - TimeEpsilon;
    if (time < delay) {
        loopIndex = 0;
        loopPosition = 0;
        loopFresh = true;
        // Before start has run there is no start state to show, so the target is left alone.
        if (begun) showLoop(0);
        return;
    }
    if (!begun) {
        begun = true;
        start();
    }
    int count = loopCount();
    double local = time - delay;
    if (length <= 0) {
        loopIndex = count - 1;
        loopPosition = 0;
    } else {
        loopIndex = int(std::floor(local / length));
        // The very end belongs to the last loop: 6 s into three 2 s loops gives index 3, cut to 2,
        // and position 2.
        if (count >= 0) loopIndex = std::min(loopIndex, count - 1);
        loopPosition = std::clamp(local - loopIndex * length, 0.0, length);
    }
    loopFresh = loopPosition <= 0;
    showLoop(loopPosition);
}

// begun stays set, so start does not run again on the replay.
void Tween::restartClock() {
    timePlayed = 0;
    loopIndex = 0;
    loopPosition = 0;
    loopFresh = true;
    completed = false;
}

}  // namespace engine
