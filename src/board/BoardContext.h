#pragma once

#include "board/Animator.h"
#include "board/BoardCamera.h"
#include "board/BoardPhysics.h"
#include "board/FrameRoutines.h"
#include "board/GestureHub.h"
#include "board/LevelHooks.h"
#include "board/LevelSource.h"
#include "board/PlayerProgress.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Random.h"

namespace engine {
class Node;
}

namespace game {

// Everything the board talks to outside itself, passed in by the scene
// assembly. The pointers are not owned and must outlive the board.
struct BoardContext {
    engine::FrameClock* clock = nullptr;
    engine::Random* random = nullptr;
    Animator* animator = nullptr;
    FrameRoutines* routines = nullptr;
    GestureHub* gestures = nullptr;
    RayCaster* physics = nullptr;
    BoardCamera* camera = nullptr;
    LevelSource* levels = nullptr;
    PlayerProgress* progress = nullptr;
    // Parent of nodes that have no parent of their own.
    engine::Node* sceneRoot = nullptr;
    LevelHooks hooks;
};

// Owns a do-nothing stand-in for every service of the context, so a board can
// run before the real services are wired in.
class BoardStandIns {
public:
    BoardContext context(engine::Node* sceneRoot) {
        BoardContext ctx;
        ctx.clock = &clock;
        ctx.random = &random;
        ctx.animator = &animator;
        ctx.routines = &routines;
        ctx.gestures = &gestures;
        ctx.physics = &physics;
        ctx.camera = &camera;
        ctx.levels = &levels;
        ctx.progress = &progress;
        ctx.sceneRoot = sceneRoot;
        return ctx;
    }

    engine::FrameClock clock;
    engine::Random random;
    NullAnimator animator;
    NullRoutines routines;
    LocalGestureHub gestures;
    NoColliders physics;
    FixedCamera camera;
    EmptyLevelSource levels;
    MemoryProgress progress;
};

}  // namespace game
