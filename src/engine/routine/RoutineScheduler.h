#pragma once

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/routine/Routine.h"

namespace engine {

class Node;

// One started routine: its outermost coroutine, the innermost one now waiting,
// and what it waits for.
struct RoutineTask {
    enum class Wait { Start, Frame, Seconds, Child };

    RoutineId id = 0;
    Node* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    Wait wait = Wait::Start;
    double resumeAt = 0;
    std::int64_t suspendedInUpdate = -1;
    bool finished = false;
    bool stopRequested = false;
};

// Runs timed routines under the frame clock, in start order, deterministically.
// A routine started with an owner node stops when that node stops being active
// in the hierarchy or is destroyed.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait, then under update().
    // Returns 0 when it could not start (no routine, or the owner is inactive)
    // or when it already finished.
    RoutineId start(Routine routine, Node* owner = nullptr);
    void stop(RoutineId id);
    void stopAll(Node* owner);
    void stopEverything();
    bool isRunning(RoutineId id) const;
    size_t runningCount() const;

    // Resumes every routine whose wait is over; call once a frame after the clock advanced.
    void update();

    const FrameClock& clock() const { return frameClock; }

private:
    friend struct NextFrame;
    friend struct WaitSeconds;
    friend class Routine;

    void resume(RoutineTask& task);
    void destroyTask(RoutineTask& task);
    void sweep();
    void watchOwner(Node* owner);

    const FrameClock& frameClock;
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    RoutineId nextId = 1;
    std::int64_t updateCount = 0;
    RoutineTask* running = nullptr;
    int destroyListener = 0;
};

}  // namespace engine
