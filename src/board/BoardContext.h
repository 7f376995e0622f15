#pragma once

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

// The engine services and the data the board works on, passed in by the
// scene assembly; the screens and services it reaches through their Instance
// handles. The pointers are not owned and must outlive the board.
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
    // The interface canvas, whose size maps world points to canvas points
    // (none: the 1080 x 1920 reference canvas).
    engine::Node* canvas = nullptr;
};

}  // namespace game
