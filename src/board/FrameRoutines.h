#pragma once

#include <functional>

namespace game {

// Timed routines as the board uses them: a step that runs once now and then
// once a frame for as long as it returns true.
class FrameRoutines {
public:
    using Handle = int;
    virtual ~FrameRoutines() = default;
    virtual Handle start(std::function<bool()> step) = 0;
    // Stopping a routine that has ended, or handle 0, does nothing.
    virtual void stop(Handle handle) = 0;
};

// Never runs anything.
class NullRoutines : public FrameRoutines {
public:
    Handle start(std::function<bool()>) override { return 0; }
    void stop(Handle) override {}
};

}  // namespace game
