#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from elsewhere (web answers, a back end's
// readiness call). Any thread may post; once a frame the main thread runs
// what was queued so far, in the order it was posted.
class MainThreadDispatcher {
public:
    void post(std::function<void()> work);

    // Runs everything posted before this call on the calling thread and returns
    // how many ran. Work posted while it runs waits for the next call.
    std::size_t runPending();

private:
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

}  // namespace engine
