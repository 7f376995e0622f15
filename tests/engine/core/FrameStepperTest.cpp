#include "engine/core/FrameStepper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/FrameClock.h"
#include "engine/input/GestureSource.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

using engine::FrameStage;
using engine::FrameStepper;

namespace {

constexpr float Step = 1.0f / 60.0f;

engine::Routine logEveryFrame(std::vector<std::string>& log, const engine::FrameClock& clock) {
    for (;;) {
        co_await engine::NextFrame();
        log.push_back("routine@" + std::to_string(clock.frameCount()));
    }
}

}  // namespace

// Each service runs in its stage, then that stage's updates in the order
// added, whichever stage was given an update first.
TEST(FrameStepper, StagesRunInTheirOrderWhateverTheOrderAdded) {
    engine::FrameClock clock;
    engine::GestureSource gestures{540, 960};
    engine::RoutineScheduler routines{clock};
    engine::TweenManager tweens;
    engine::MainThreadDispatcher dispatcher;
    FrameStepper stepper{clock,
                         {.gestures = &gestures,
                          .routines = &routines,
                          .tweens = &tweens,
                          .dispatcher = &dispatcher}};
    std::vector<std::string> log;

    const std::vector<std::pair<FrameStage, std::string>> backwards = {
        {FrameStage::Draw, "draw"},
        {FrameStage::MainThreadWork, "after main thread"},
        {FrameStage::GameUpdates, "game 1"},
        {FrameStage::Interface, "interface"},
        {FrameStage::Tweens, "after tweens"},
        {FrameStage::GameUpdates, "game 2"},
        {FrameStage::Routines, "after routines"},
        {FrameStage::Clock, "after clock"},
        {FrameStage::Input, "after input"},
    };
    for (const auto& [stage, name] : backwards)
        stepper.add(stage, [&log, &clock, name = name](float) {
            log.push_back(name + "@" + std::to_string(clock.frameCount()));
        });
    gestures.subscribe(engine::GestureType::TouchStart, [&](const engine::Gesture&) {
        log.push_back("gesture@" + std::to_string(clock.frameCount()));
    });
    routines.start(logEveryFrame(log, clock));
    tweens.fromTo<float>([&](float) { log.push_back("tween"); }, 0.0f, 1.0f, 10.0f);
    dispatcher.post([&] { log.push_back("main thread"); });
    gestures.pointerDown(100, 100, clock.time());

    stepper.step(Step);

    // Input is handled on the time it was read at, before the clock moves.
    const std::vector<std::string> expected = {
        "gesture@0",   "after input@0",       "after clock@1", "routine@1", "after routines@1",
        "tween",       "after tweens@1",      "interface@1",   "game 1@1",  "game 2@1",
        "main thread", "after main thread@1", "draw@1",
    };
    EXPECT_EQ(log, expected);
    routines.stopEverything();
}

// An update added while a frame runs joins that frame if its stage is still to
// come (or running), and otherwise starts with the next frame.
TEST(FrameStepper, UpdateAddedDuringAFrameRunsWhenItsStageComes) {
    engine::FrameClock clock;
    FrameStepper stepper{clock};
    std::vector<std::string> log;
    bool added = false;
    stepper.add(FrameStage::GameUpdates, [&](float) {
        log.push_back("adder");
        if (added) return;
        added = true;
        stepper.add(FrameStage::Routines, [&](float) { log.push_back("earlier stage"); });
        stepper.add(FrameStage::GameUpdates, [&](float) { log.push_back("same stage"); });
        stepper.add(FrameStage::Draw, [&](float) { log.push_back("later stage"); });
    });

    stepper.step(Step);
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "same stage", "later stage"}));

    log.clear();
    stepper.step(Step);
    EXPECT_EQ(log,
              (std::vector<std::string>{"earlier stage", "adder", "same stage", "later stage"}));
}

// With only a clock, the stepper still advances it and runs every stage's
// updates; each one, even before the clock moves, gets the frame's capped step.
TEST(FrameStepper, AbsentServicesAreSkippedAndEveryStageGetsTheCappedStep) {
    engine::FrameClock clock;
    FrameStepper stepper{clock};
    std::vector<float> steps;
    for (FrameStage stage : {FrameStage::Input, FrameStage::Clock, FrameStage::Routines,
                             FrameStage::Tweens, FrameStage::Interface, FrameStage::GameUpdates,
                             FrameStage::MainThreadWork, FrameStage::Draw})
        stepper.add(stage, [&](float dt) { steps.push_back(dt); });

    stepper.step(0.5f);

    EXPECT_EQ(clock.frameCount(), 1);
    EXPECT_FLOAT_EQ(clock.deltaTime(), engine::FrameClock::MaxStep);
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 0.5);
    EXPECT_EQ(steps, std::vector<float>(8, engine::FrameClock::MaxStep));
}

// At time scale 0 (the app in the background) game time stands: waiting
// routines, tweens and the updates hold, while real time goes on; at 1 again
// everything takes up where it stood.
TEST(FrameStepper, TimeScaleZeroHoldsGameTimeAndWhatRunsOnIt) {
    engine::FrameClock clock;
    engine::RoutineScheduler routines{clock};
    engine::TweenManager tweens;
    FrameStepper stepper{clock, {.routines = &routines, .tweens = &tweens}};
    int ticks = 0;
    auto everySecond = [](int& count) -> engine::Routine {
        for (;;) {
            co_await engine::WaitSeconds(1);
            ++count;
        }
    };
    routines.start(everySecond(ticks));
    bool called = false;
    tweens.delayedCall(0.5f, [&] { called = true; });
    float updates = 0;
    stepper.add(FrameStage::GameUpdates, [&](float dt) { updates += dt; });

    clock.setTimeScale(0);
    for (int i = 0; i < 120; ++i)
        stepper.step(Step);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(updates, 0);
    EXPECT_DOUBLE_EQ(clock.time(), 0);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), Step);
    EXPECT_NEAR(clock.realtimeSinceStartup(), 2.0, 1e-4);

    clock.setTimeScale(1);
    for (int i = 0; i < 66; ++i)
        stepper.step(Step);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(called);
    EXPECT_NEAR(updates, 1.1f, 1e-4);
    routines.stopEverything();
}
