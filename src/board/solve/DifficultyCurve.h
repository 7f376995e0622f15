#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/solve/SolveTable.h"

namespace game {

// How hard each level plays, from a solver run, and the rules the levels'
// order keeps: every level won by its best strategy in nine games of ten;
// over the first 30 levels the difficulty rises, five levels at a time; every
// fifth level is harder than the four before it, and the level after it (from
// level 15 on) is a breather, easier than it.
//
// With the human model in the run, a level's difficulty (0 easy, 1 hard)
// weighs how often the modelled people lose it and how much of the clock the
// median one uses, and each level keeps to its band of both: the first ten
// won by nearly everyone, with a clock that is felt from level 3 on; a
// normal level won by most, with the clock pressing but not all used; every
// fifth level from 15 on lost by many more, most of its clock gone. Without
// it, the difficulty weighs how often a random player loses, how often the
// greedy player loses and how little of the clock the best strategy has left
// at its wins.
class DifficultyCurve {
public:
    struct Point {
        int level = 0;
        double difficulty = 0;
        double bestWinRate = 0;
        double timeMargin = 0;
        // The human model's win rate and the median clock use; -1 without it.
        double humanWinRate = -1;
        double humanClockUsed = -1;
    };

    // The share of seeds a level's best strategy must win.
    static constexpr double LeastBestWinRate = 0.9;
    // The levels over which the curve must rise, in blocks of this many.
    static constexpr int RisingLevels = 30;
    static constexpr int Block = 5;
    // How much the last rising block must outdo the first, and how far one
    // block may fall below the one before it.
    static constexpr double LeastRise = 0.15;
    static constexpr double BlockSlack = 0.02;

    // What share of the modelled people win a level, and what share of its
    // clock the median one uses.
    struct Band {
        const char* name;
        double leastWins, mostWins;
        double leastClock, mostClock;
    };
    static constexpr int FirstLevels = 10;
    // The first levels' clock is felt from this level on.
    static constexpr int FeltFrom = 3;
    static constexpr Band First{"one of the first ten", 0.95, 1.0, 0.5, 1.0};
    static constexpr Band FirstUntimed{"one of the first levels", 0.95, 1.0, 0.0, 1.0};
    static constexpr Band Normal{"a normal level", 0.70, 0.95, 0.40, 0.85};
    static constexpr Band Fifth{"a fifth level", 0.50, 0.80, 0.70, 0.95};
    static const Band& bandOf(int level);

    static double difficulty(const SolveTable::Row& row);
    static std::vector<Point> of(const std::vector<SolveTable::Row>& rows);

    // One line per broken rule; empty when the curve keeps them all. The
    // curve rules are only checked for levels the run played.
    static std::vector<std::string> breaches(const std::vector<SolveTable::Row>& rows,
                                             const std::vector<Point>& curve,
                                             bool checkShape = true);

    static nlohmann::json json(const std::vector<Point>& curve);
};

}  // namespace game
