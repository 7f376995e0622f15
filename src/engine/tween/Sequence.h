#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, pauses and callbacks that plays as one tween. A tween put into a
// sequence belongs to it from then on: the manager no longer updates it on its own, and
// killing it by id or target no longer reaches it (kill the sequence instead). A sequence
// is built before its first update and cannot change afterwards. Sequences play linearly:
// their ease is ignored. On the way back of a yoyo loop the tweens play in reverse but
// callbacks do not run.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) {}
    ~Sequence() override;

    // Puts the tween after everything already in the sequence.
    Sequence& append(Tween& tween);
    // Starts the tween together with the one appended, joined or inserted last.
    Sequence& join(Tween& tween);
    // Starts the tween at `time` seconds into the sequence.
    Sequence& insert(float time, Tween& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(Callback callback);
    // The callback runs once each time the sequence passes `time`.
    Sequence& insertCallback(float time, Callback callback);

    // The tween settings, returning the sequence so that building can go on.
    Sequence& setId(std::string text) {
        Tween::setId(std::move(text));
        return *this;
    }
    Sequence& setTarget(const void* key) {
        Tween::setTarget(key);
        return *this;
    }
    Sequence& setDelay(float seconds) {
        Tween::setDelay(seconds);
        return *this;
    }
    Sequence& setLoops(int count, LoopType type = LoopType::Restart) {
        Tween::setLoops(count, type);
        return *this;
    }
    Sequence& onComplete(Callback callback) {
        Tween::onComplete(std::move(callback));
        return *this;
    }
    Sequence& onUpdate(Callback callback) {
        Tween::onUpdate(std::move(callback));
        return *this;
    }

protected:
    void start() override;
    void playLoop(double from, double at, bool fresh) override;
    void showLoop(double at) override;
    void rewind() override;

private:
    // A tween, or a callback when tween is empty, starting at `time`.
    struct Step {
        double time;
        std::shared_ptr<Tween> tween;
        Callback callback;
    };

    bool canChange();
    bool adopt(Tween& tween, double time);
    void showAt(double time);

    std::vector<Step> steps;
    double lastStart = 0;
    // The end of the last interval or callback: the sequence lasts at least this long.
    double minimumLength = 0;
};

}  // namespace engine
