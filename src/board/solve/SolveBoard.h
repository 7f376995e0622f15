#pragma once

#include <cstdint>

#include "board/BoardRig.h"
#include "board/PlayerProgress.h"
#include "board/solve/SolveScreens.h"
#include "board/solve/SolveServices.h"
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

namespace game {

class GameManager;
class LevelSource;

// One board for a solver's game, headless: the real engine services a level
// runs on (clock, tweens, routines, ray casts, a 540 x 960 camera), the
// board's part of the game scene with its controller, player values in memory
// with the tutorials done, and the screens above it as SolveScreens. Frames
// step the game and its level clock together. One lives at a time in a
// process (the board's controller is a single Instance).
class SolveBoard {
public:
    // Picture deals draw from the engine's generator and shuffles from the
    // board's own; both start from the seed.
    SolveBoard(LevelSource& levels, std::uint64_t seed);
    ~SolveBoard();
    SolveBoard(const SolveBoard&) = delete;
    SolveBoard& operator=(const SolveBoard&) = delete;

    // False when another board's controller is still alive.
    bool ready() const { return gm != nullptr; }
    GameManager& manager() { return *gm; }
    SolveScreens& screens() { return playScreens; }
    MemoryProgress& progress() { return playerValues; }
    const engine::Camera& camera() const { return view; }

    // One frame of dt seconds: input, clock, routines, tweens; the level clock
    // moves on by the same game time.
    void step(float dt);
    // Game seconds since the board was made.
    double now() const { return clock.time(); }
    // Shuffles the stuck shape started since the board was made.
    int shuffles() const { return shuffleCount; }

private:
    engine::FrameClock clock;
    engine::Random random;
    engine::TweenManager tweens;
    engine::NodeTweenGuard tweenGuard{tweens};
    engine::RoutineScheduler routines{clock};
    engine::GestureSource gestures{540, 960};
    engine::PhysicsWorld physics;
    engine::Camera view;
    engine::FrameStepper stepper{clock,
                                 {.gestures = &gestures, .routines = &routines, .tweens = &tweens}};
    MemoryProgress playerValues;
    SolveScreens playScreens{tweens};
    SolveServices services;
    // The scene goes before the services it uses.
    engine::Node scene{"solve scene"};
    BoardRig rig;
    GameManager* gm = nullptr;
    int shuffleCount = 0;
    int logSink = 0;
};

}  // namespace game
