#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/tween/Ease.h"

namespace engine {

// What a loop does when it ends: start over, or play back the other way.
enum class LoopType { Restart, Yoyo };

class Sequence;
class TweenManager;

// One animation on the frame clock. It waits its delay, then plays its duration once per
// loop, shaping progress with its ease. Tweens are made by the TweenManager (or put into a
// Sequence, which then owns them) and set up with the chainable setters before their first
// update; they drive their target only through the callbacks they were made with.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    static constexpr EaseType DefaultEase = EaseType::OutQuad;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& setDelay(float seconds);
    Tween& setEase(EaseType type);
    Tween& setEase(EaseCurve curve);
    // count -1 loops for ever (inside a sequence it plays once).
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the value the tween starts at.
    Tween& setRelative(bool relative = true);
    // Plays from the end value back to the value the tween starts at.
    Tween& from(bool fromEnd = true);
    Tween& setId(std::string text);
    // An opaque key (usually the animated object) for TweenManager::killByTarget.
    Tween& setTarget(const void* key);
    Tween& onComplete(Callback callback);
    Tween& onUpdate(Callback callback);

    // Stops the tween for good. With complete, it first jumps to its end value and
    // runs its on-complete once; without, the target stays where it is.
    void kill(bool complete = false);

    // Neither complete nor killed (nor inside a killed sequence).
    bool isActive() const;
    // Active and past its delay: it is moving its target.
    bool isPlaying() const;
    bool isComplete() const { return completed; }
    // Seconds played so far, delay and finished loops included.
    float elapsed() const { return float(timePlayed); }
    // One loop, delay excluded.
    float duration() const { return float(length); }
    const std::string& id() const { return textId; }
    const void* target() const { return targetKey; }
    // Lets a caller check later whether the tween still exists.
    std::weak_ptr<Tween> handle() { return weak_from_this(); }

protected:
    explicit Tween(double seconds) : length(seconds) {}

    // Runs once, when the delay is first over: value tweens read their start value.
    virtual void start() {}
    // The current loop moves from `from` to `at` seconds into it (`fresh`: the loop just
    // began). Plain tweens only show `at`; sequences run what lies in between.
    virtual void playLoop(double from, double at, bool fresh) {
        (void)from;
        (void)fresh;
        showLoop(at);
    }
    // Shows the state `at` seconds into the current loop without running any callback.
    virtual void showLoop(double at) = 0;
    // A restart loop is about to play again from its beginning.
    virtual void rewind() {}

    // Eased progress `at` seconds into the current loop, turned around on yoyo returns.
    float easedProgress(double at) const;
    bool forwardLoop() const { return loopType == LoopType::Restart || loopIndex % 2 == 0; }
    bool isRelative() const { return relative; }
    bool isFrom() const { return fromEnd; }
    bool hasBegun() const { return begun; }

    double length;

private:
    friend class Sequence;
    friend class TweenManager;

    int loopCount() const;
    // Delay plus every loop; infinite for endless loops.
    double span() const;
    bool alive() const;
    // Plays dt seconds on, running callbacks; returns the part of dt left after the end.
    double advance(double dt);
    // Jumps to `time` seconds (delay included) without running callbacks.
    void seek(double time);
    // Back to the state before the first update, leaving the target alone.
    void restartClock();

    std::variant<EaseType, EaseCurve> easing = DefaultEase;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool fromEnd = false;
    std::string textId;
    const void* targetKey = nullptr;
    Callback completeCallback;
    Callback updateCallback;

    Sequence* parent = nullptr;
    // The manager that runs it while it is on the manager's list (its index
    // by id and target follows setId and setTarget), and its place in the
    // order of making.
    TweenManager* manager = nullptr;
    std::uint64_t serial = 0;
    // In the manager's index now, or waiting to be filed at its next kill or
    // update (a tween made and put straight into a sequence is never filed).
    bool indexed = false;
    bool queued = false;
    double timePlayed = 0;
    int loopIndex = 0;
    double loopPosition = 0;
    bool loopFresh = true;
    bool begun = false;
    bool completed = false;
    bool killed = false;
};

}  // namespace engine
