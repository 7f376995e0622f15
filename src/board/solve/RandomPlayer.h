#pragma once

#include <random>

#include "board/solve/SolvePlayer.h"

namespace game {

// Taps a cube that shows, each with the same chance: the floor of a level.
class RandomPlayer : public SolvePlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : generator(seed) {}
    CubeDesp* choose(BoardSight& sight, const TrayPlan& tray) override;

private:
    std::mt19937_64 generator;
};

}  // namespace game
