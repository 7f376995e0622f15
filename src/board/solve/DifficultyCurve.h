#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/solve/SolveTable.h"

namespace game {

// How hard each level plays, from a solver run, and the rules the levels'
// order keeps: every level won by its best strategy in nine games of ten;
// over the first 30 levels the difficulty rises, five levels at a time; every
// fifth level is harder than the four before it, and the level after it is a
// breather, easier than it.
//
// A level's difficulty (0 easy, 1 hard) weighs how often a random player
// loses it, how often the greedy player loses it and how little of the clock
// the best strategy has left at its wins.
class DifficultyCurve {
public:
    struct Point {
        int level = 0;
        double difficulty = 0;
        double bestWinRate = 0;
        double timeMargin = 0;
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
