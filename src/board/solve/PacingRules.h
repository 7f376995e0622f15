#pragma once

#include <string>
#include <vector>

#include "board/solve/SolveTable.h"
#include "data/Level.h"

namespace game {

// The catalogue's pace, held by the check beside the difficulty curve: a
// level is a few minutes long, its pictures large enough to read on a
// 540 x 960 phone screen, and a shape comes back seldom and never on the next
// level. The clocks and picture sizes are the board's own, from the solver's
// games; the shapes are the catalogue's.
class PacingRules {
public:
    static constexpr int LongestClockSeconds = 8 * 60;
    static constexpr int LongestMedianClockSeconds = 5 * 60;
    static constexpr double LeastPicturePixels = 20;
    static constexpr int MostUsesOfAShape = 2;

    // One line per broken rule; empty when the catalogue keeps them all. The
    // clock and picture rules hold for the levels the run played, the median
    // clock only when it played the whole catalogue.
    static std::vector<std::string> breaches(const std::vector<Level>& levels,
                                             const std::vector<SolveTable::Row>& rows);
};

}  // namespace game
