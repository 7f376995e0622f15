#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
class MainThreadDispatcher;
}

namespace platform {

// A back end's dependency check: its answer comes from a thread of its own
// after a delay, as a real SDK's check does, and is queued to the main thread
// through the dispatcher (or runs on that thread when there is none). A check
// still waiting when this goes away is dropped, not waited for.
class BackendReadiness {
public:
    // The dispatcher must outlive this object.
    BackendReadiness(double delaySeconds, int status, engine::MainThreadDispatcher* dispatcher);
    ~BackendReadiness();
    BackendReadiness(const BackendReadiness&) = delete;
    BackendReadiness& operator=(const BackendReadiness&) = delete;

    void check(std::function<void(int status)> onAnswer);
    // Waits until every check asked for so far has been answered (queued to
    // the dispatcher, when there is one), at most `timeout`; true when it was.
    bool waitForAnswers(std::chrono::milliseconds timeout);

private:
    double delaySeconds;
    int status;
    engine::MainThreadDispatcher* dispatcher;

    std::mutex mutex;
    std::condition_variable signal;
    bool stopping = false;
    int unanswered = 0;
    std::vector<std::thread> threads;
};

}  // namespace platform
