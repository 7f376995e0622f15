#include "engine/core/Dispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void MainThreadDispatcher::post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(work));
}

std::size_t MainThreadDispatcher::runPending() {
    // Take the batch out first: the work runs unlocked, so it may post again.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queue);
    }
    // Nothing may throw across a frame: a failing piece is logged and the rest still run.
    for (auto& work : batch) {
        try {
            if (work) work();
        } catch (const std::exception& error) {
            Log::error(std::string("main-thread work failed: ") + error.what());
        } catch (...) {
            Log::error("main-thread work failed");
        }
    }
    return batch.size();
}

}  // namespace engine
