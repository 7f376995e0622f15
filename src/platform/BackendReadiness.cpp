#include "platform/BackendReadiness.h"

#include "engine/core/Dispatcher.h"

namespace platform {

BackendReadiness::BackendReadiness(double delaySeconds, int status,
                                   engine::MainThreadDispatcher* dispatcher)
    : delaySeconds(delaySeconds < 0 ? 0 : delaySeconds), status(status), dispatcher(dispatcher) {}

BackendReadiness::~BackendReadiness() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    signal.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void BackendReadiness::check(std::function<void(int status)> onAnswer) {
    std::lock_guard lock(mutex);
    ++unanswered;
    threads.emplace_back([this, onAnswer = std::move(onAnswer)] {
        {
            std::unique_lock wait(mutex);
            if (signal.wait_for(wait, std::chrono::duration<double>(delaySeconds),
                                [this] { return stopping; }))
                return;
        }
        // The answer holds only what it needs, so it may run after this is gone.
        if (onAnswer) {
            if (dispatcher)
                dispatcher->post([onAnswer, answer = status] { onAnswer(answer); });
            else
                onAnswer(status);
        }
        {
            std::lock_guard done(mutex);
            --unanswered;
        }
        signal.notify_all();
    });
}

bool BackendReadiness::waitForAnswers(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return signal.wait_for(lock, timeout, [this] { return unanswered == 0; });
}

}  // namespace platform
