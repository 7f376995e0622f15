#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <functional>

namespace engine {

class FrameClock;
class GestureSource;
class MainThreadDispatcher;
class RoutineScheduler;
class TweenManager;
class UiInput;

// The parts of one frame, in the order they run. Each stage first steps its
// engine service (if it has one and it is present), then the updates added to
// the stage, in the order they were added.
enum class FrameStage {
    Input,           // queued input reaches the gesture handlers
    Clock,           // the frame clock advances
    Routines,        // timed routines resume
    Tweens,          // tweens and sequences advance in start order
    Interface,       // scroll views measure flicks and coast
    GameUpdates,     // the game's own per-frame updates
    MainThreadWork,  // work queued for the main thread
    Draw,            // nothing of its own: the window draws after the frame
};

// The engine services a frame steps. One left null is absent and its stage
// runs only the updates added to it.
struct FrameServices {
    GestureSource* gestures = nullptr;
    RoutineScheduler* routines = nullptr;
    TweenManager* tweens = nullptr;
    UiInput* uiInput = nullptr;
    MainThreadDispatcher* dispatcher = nullptr;
};

// Runs one frame of the game loop: the window, the simulator and the tests
// all step frames through one of these, so the order lives in one place.
class FrameStepper {
public:
    // Takes this frame's game step (capped and scaled like the clock's).
    using Update = std::function<void(float dt)>;

    explicit FrameStepper(FrameClock& clock, FrameServices services = {});
    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;

    // An update added during a frame runs in that frame if its stage has not
    // finished yet, otherwise from the next frame on.
    void add(FrameStage stage, Update update);

    // One frame of dt seconds of real time, every stage in order.
    void step(float dt);

private:
    static constexpr std::size_t StageCount = static_cast<std::size_t>(FrameStage::Draw) + 1;

    void runService(FrameStage stage, float step);

    FrameClock& clock;
    FrameServices services;
    // A deque keeps the running update in place when another is added.
    std::array<std::deque<Update>, StageCount> updates;
};

}  // namespace engine
