#pragma once

#include <functional>
#include <string>

#include "data/MusicController.h"
#include "screens/level/BoardActions.h"
#include "screens/level/ScreenRoutes.h"

namespace engine {
class Clock;
class Random;
class RoutineScheduler;
class TweenManager;
}  // namespace engine

namespace game {

class PlayScreen;

// Everything the pause, revive, victory and failure screens reach outside
// their own windows: the engine services, the play screen, the board and the
// screens they hand over to.
struct LevelScreenContext {
    LevelScreenContext(engine::TweenManager& tweens, engine::RoutineScheduler& routines,
                       const engine::Clock& clock, engine::Random& random, PlayScreen& play)
        : tweens(tweens), routines(routines), clock(clock), random(random), play(play) {}

    engine::TweenManager& tweens;
    engine::RoutineScheduler& routines;
    // Real dates: daily keys and life stamps.
    const engine::Clock& clock;
    engine::Random& random;
    PlayScreen& play;
    BoardActions board;
    ScreenRoutes routes = ScreenRoutes::standIn();
    // Where named one-shot sounds go ("fail", "star", "piggy coin", ...);
    // unset, they go to the game's sound player, which honours the sound switch.
    std::function<void(const std::string&)> playSound;

    void sound(const std::string& name) const {
        if (playSound)
            playSound(name);
        else
            MusicController::PlayMusicByName(name);
    }
};

}  // namespace game
