#pragma once

#include <cstdint>

#include "board/BoardContext.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/input/GestureSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace boardtest {

// The real engine services a board runs on in tests and benchmarks, stepped
// by the engine's frame stepper on a 540 x 960 screen.
struct BoardEngine {
    explicit BoardEngine(std::uint64_t seed) : random(seed) {}

    engine::FrameClock clock;
    engine::Random random;
    engine::TweenManager tweens;
    engine::NodeTweenGuard tweenGuard{tweens};
    engine::RoutineScheduler routines{clock};
    engine::GestureSource gestures{540, 960};
    engine::PhysicsWorld physics;
    engine::Camera camera;
    engine::FrameStepper stepper{clock,
                                 {.gestures = &gestures, .routines = &routines, .tweens = &tweens}};

    // The board's context on these services, a catalogue, player values and
    // the scene node it builds under.
    game::BoardContext context(game::LevelSource& levels, game::PlayerProgress& progress,
                               engine::Node& scene) {
        game::BoardContext ctx;
        ctx.clock = &clock;
        ctx.random = &random;
        ctx.tweens = &tweens;
        ctx.routines = &routines;
        ctx.gestures = &gestures;
        ctx.physics = &physics;
        ctx.camera = &camera;
        ctx.levels = &levels;
        ctx.progress = &progress;
        ctx.sceneRoot = &scene;
        return ctx;
    }
};

}  // namespace boardtest
