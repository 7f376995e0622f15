#pragma once

#include "engine/core/FrameClock.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace game::testing {

// The engine services a screen test runs on: the frame clock, routines and
// tweens stepped together by the engine's frame stepper, and a seeded
// generator.
struct ScreenEngine {
    engine::FrameClock frames;
    engine::RoutineScheduler routines{frames};
    engine::TweenManager tweens;
    engine::NodeTweenGuard guard{tweens};
    engine::FrameStepper stepper{frames, {.routines = &routines, .tweens = &tweens}};
    engine::Random random{7};
};

}  // namespace game::testing
