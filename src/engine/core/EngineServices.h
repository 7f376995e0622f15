#pragma once

namespace engine {

class Clock;
class Random;
class RoutineScheduler;
class TweenManager;

// The engine services a screen is built with: tweens, timed routines, random
// numbers and the wall clock (real dates). The app, or a test, owns them and
// they outlive every screen built with them.
struct EngineServices {
    TweenManager& tweens;
    RoutineScheduler& routines;
    Random& random;
    const Clock& clock;
};

}  // namespace engine
