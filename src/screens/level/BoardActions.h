#pragma once

#include <functional>
#include <string>

namespace engine {
class Sequence;
}

namespace game {

// What the level screens ask of the board controller. The scene assembly
// fills it from the board; standIn() only logs, for runs without a board.
struct BoardActions {
    // Board side of a revive after the clock ran out.
    std::function<void()> OnRevive_NoTime;
    // Board side of a revive after the tray filled: the sequence that takes the
    // cubes back (nothing when there is no board to animate).
    std::function<engine::Sequence*()> OnRevive_NoSpace;
    // The "game_finish" event: result, level, reason.
    std::function<void(const std::string&, int, const std::string&)> LogFinish;
    std::function<void(int)> GoToLevel;
    std::function<void()> releaseScene;
    // The level was won (the last cube is gone).
    std::function<bool()> success;
    // A level is being played: cubes are still on the board.
    std::function<bool()> hasCubes;

    static BoardActions standIn();
};

}  // namespace game
