#pragma once

#include <unordered_map>
#include <vector>

#include "board/solve/SolvePlayer.h"

namespace game {

// Looks a few taps ahead. Each promising first tap is tried for what it
// would uncover (the board's own visibility test with that cube taken away);
// the taps after it are planned on the pictures that show then, and the tap
// whose best continuation leaves the tray fullest of finished triples and
// emptiest of pictures it cannot finish wins.
class LookaheadPlayer : public SolvePlayer {
public:
    // Taps planned, the first included.
    static constexpr int Depth = 3;
    // First taps tried for what they uncover.
    static constexpr int FirstTaps = 8;
    // Whole pictures in sight, besides the tray's, that the plan looks for,
    // and the pictures besides the tray's that each later tap considers.
    static constexpr int OtherPictures = 4;

    CubeDesp* choose(BoardSight& sight, const TrayPlan& tray) override;

private:
    using Pool = std::unordered_map<int, int>;
    void rank(const Pool& pool);
    double search(const TrayPlan& tray, Pool& pool, int depth) const;
    static double value(const TrayPlan& tray, const Pool& pool);

    // Pictures that show, most cubes first, for the later taps to consider.
    std::vector<int> ranked;
};

}  // namespace game
