#pragma once

#include "board/LevelHooks.h"
#include "board/LevelSource.h"
#include "board/PlayerProgress.h"

namespace engine {
class Camera;
class FrameClock;
class GestureSource;
class Node;
class PhysicsWorld;
class Random;
class RoutineScheduler;
class TweenManager;
}  // namespace engine

namespace game {

// Everything the board talks to outside itself, passed in by the scene
// assembly. The pointers are not owned and must outlive the board.
struct BoardContext {
    engine::FrameClock* clock = nullptr;
    // The engine's generator (picture draws); the board shuffles with its own.
    engine::Random* random = nullptr;
    engine::TweenManager* tweens = nullptr;
    engine::RoutineScheduler* routines = nullptr;
    engine::GestureSource* gestures = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::Camera* camera = nullptr;
    LevelSource* levels = nullptr;
    PlayerProgress* progress = nullptr;
    // Parent of nodes that have no parent of their own.
    engine::Node* sceneRoot = nullptr;
    LevelHooks hooks;
};

}  // namespace game
