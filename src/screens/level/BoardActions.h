#pragma once

#include <functional>

namespace game {

// What the level screens ask of the board: whether it takes input now, whether
// the level is won, and the two boosters. The scene assembly wires these to
// the board controller; unwired, the board takes input and nothing happens.
struct BoardActions {
    std::function<bool()> canNotOperator = [] { return false; };
    std::function<bool()> success = [] { return false; };
    std::function<void()> HintLogic = [] {};
    std::function<void()> UndoLogic = [] {};
};

}  // namespace game
