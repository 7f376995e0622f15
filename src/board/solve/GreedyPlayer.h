#pragma once

#include "board/solve/SolvePlayer.h"

namespace game {

// Plays the tray as it stands, one tap at a time, and looks no further: it
// adds to the tray picture it holds most of whenever a cube of it shows, and
// otherwise taps the first cube that shows. It never asks whether the rest
// of a picture can be found, so pictures whose last cube is buried fill its
// tray.
class GreedyPlayer : public SolvePlayer {
public:
    CubeDesp* choose(BoardSight& sight, const TrayPlan& tray) override;
};

}  // namespace game
