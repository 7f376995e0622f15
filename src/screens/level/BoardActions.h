#pragma once

#include <functional>
#include <string>

#include "engine/core/Log.h"

namespace engine {
class Sequence;
}

namespace game {

// What the level screens ask of the board: whether it takes input now, whether
// the level is won, the two boosters, the board side of the revives, the
// "game_finish" event and the level's start and release. The scene assembly
// wires these to the board controller; unwired, the board takes input, the
// boosters do nothing and the rest only log what was asked.
struct BoardActions {
    std::function<bool()> canNotOperator = [] { return false; };
    std::function<bool()> success = [] { return false; };
    std::function<void()> HintLogic = [] {};
    std::function<void()> UndoLogic = [] {};

    // Board side of a revive after the clock ran out.
    std::function<void()> OnRevive_NoTime = [] {
        engine::Log::debug("board: revive after time out");
    };
    // Board side of a revive after the tray filled: the sequence that takes the
    // cubes back (nothing when there is no board to animate).
    std::function<engine::Sequence*()> OnRevive_NoSpace = []() -> engine::Sequence* {
        engine::Log::debug("board: revive after full tray");
        return nullptr;
    };
    // The "game_finish" event: result, level, reason.
    std::function<void(const std::string&, int, const std::string&)> LogFinish =
        [](const std::string& result, int level, const std::string& reason) {
            engine::Log::debug("board: level " + std::to_string(level) + " finished: " + result +
                               (reason.empty() ? "" : " (" + reason + ")"));
        };
    std::function<void(int)> GoToLevel = [](int level) {
        engine::Log::debug("board: go to level " + std::to_string(level));
    };
    std::function<void()> releaseScene = [] { engine::Log::debug("board: release scene"); };
    // A level is being played: cubes are still on the board.
    std::function<bool()> hasCubes = [] { return false; };
};

}  // namespace game
