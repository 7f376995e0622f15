/*
 * Runs a frame as a fixed walk through the stages, stepping each stage's service before its added
 * updates. Services after the Clock stage see the new time, while gestures before it see the old.
 * Updates all receive one step worked out at the start of the frame.
 */
#include "engine/core/FrameStepper.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/FrameClock.h"
#include "engine/input/GestureSource.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiInput.h"

namespace engine {

FrameStepper::FrameStepper(FrameClock& clock, FrameServices services)
    : clock(clock), services(services) {}

void FrameStepper::add(FrameStage stage, Update update) {
    updates[static_cast<std::size_t>(stage)].push_back(std::move(update));
}

void FrameStepper::step(float dt) {
    // Worked out here because the clock has not advanced yet, so its deltaTime still belongs to
    // the last frame. A time scale changed during the frame reaches this value only in the next
    // one.
    const float step = FrameClock::stepFor(dt) * clock.timeScale();
    for (std::size_t s = 0; s < StageCount; ++s) {
        runService(static_cast<FrameStage>(s), dt);
        // By index: an update may add another to this stage while it runs.
        auto& stage = updates[s];
        for (std::size_t i = 0; i < stage.size(); ++i)
            stage[i](step);
    }
}

void FrameStepper::runService(FrameStage stage, float dt) {
    switch (stage) {
        case FrameStage::Input:
            // Input is stamped with the time it was read at, before the clock moves.
            if (services.gestures) services.gestures->update(clock.time());
            break;
        case FrameStage::Clock:
            // Takes the raw dt, since the clock does its own capping and scaling; passing the game
            // step would scale it twice.
            clock.advance(dt);
            break;
        case FrameStage::Routines:
            if (services.routines) services.routines->update();
            break;
        case FrameStage::Tweens:
            // Relies on the Clock stage having run, or tweens would move by the previous frame's
            // step.
            if (services.tweens) services.tweens->update(clock.deltaTime());
            break;
        case FrameStage::Interface:
            if (services.uiInput) services.uiInput->update(clock.deltaTime());
            break;
        case FrameStage::MainThreadWork:
            if (services.dispatcher) services.dispatcher->runPending();
            break;
        case FrameStage::GameUpdates:
        case FrameStage::Draw:
            break;
    }
}

}  // namespace engine
