#include "platform/BackendReadiness.h"

#include "engine/core/Dispatcher.h"

// The browser build has no threads of its own to wait on: a check is answered
// at once, queued to the main thread like the desktop's late answer, so the
// game hears of it at its next frame.
namespace platform {

BackendReadiness::BackendReadiness(double delaySeconds, int status,
                                   engine::MainThreadDispatcher* dispatcher)
    : delaySeconds(delaySeconds < 0 ? 0 : delaySeconds), status(status), dispatcher(dispatcher) {}

BackendReadiness::~BackendReadiness() = default;

void BackendReadiness::check(std::function<void(int status)> onAnswer) {
    if (!onAnswer) return;
    if (dispatcher)
        dispatcher->post([onAnswer = std::move(onAnswer), answer = status] { onAnswer(answer); });
    else
        onAnswer(status);
}

bool BackendReadiness::waitForAnswers(std::chrono::milliseconds) {
    return true;
}

}  // namespace platform
