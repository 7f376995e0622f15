#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineTask;

// A timed routine: a C++20 coroutine that waits frames or seconds of game time
// and resumes under the frame loop.
//
//   Routine countDown(int from) {
//       for (int s = from; s > 0; --s) co_await WaitSeconds(1);
//   }
//   scheduler.start(countDown(10), ownerNode);
//
// Inside a routine: `co_await NextFrame()`, `co_await WaitSeconds(s)`, or
// `co_await otherRoutine()` which runs the other routine to its end first.
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it (from now, within this frame) until it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() noexcept {}

private:
    friend class RoutineScheduler;
    void reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle release() { return std::exchange(handle, {}); }
    Handle handle;
};

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

// Resume on the first frame at which this many seconds of game time have passed.
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

// What the scheduler keeps for one started routine.
using RoutineId = std::uint64_t;

}  // namespace engine
