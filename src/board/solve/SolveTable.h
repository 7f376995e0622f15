#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/solve/LevelSolver.h"

namespace game {

// The games of a solver run summed up per level and strategy: how often each
// strategy wins, and for its games the median time left of the wins, the
// median tray peak, the mean shuffles and the median taps, and for every game
// the share of the clock it used. A level's best strategy is the one of those
// that prove a level can be won that wins most (the more thoughtful one among
// equals); the human model is never the best, it shows how the level feels.
class SolveTable {
public:
    struct Cell {
        Strategy strategy = Strategy::Random;
        int games = 0;
        int wins = 0;
        double winRate = 0;
        // Over the won games; 0 with none.
        double medianTimeLeft = 0;
        // The median time left as a share of the level clock (1 untimed).
        double timeMargin = 0;
        double medianTrayPeak = 0;
        double meanShuffles = 0;
        double medianTaps = 0;
        // The median share of the level's cubes merged away by the end.
        double medianCleared = 0;
        // The median player's share of the level clock used by the end, a game
        // lost on time counting as all of it (0 untimed).
        double medianClockUsed = 0;
        // The median of the games' mean seconds between taps.
        double medianFindSeconds = 0;
        // Each game's seconds of the level clock used, in seed order, and
        // those of the won games.
        std::vector<double> clockSeconds;
        std::vector<double> wonClockSeconds;
        // Why the lost games ended, with their counts.
        std::map<std::string, int> losses;
    };

    struct Row {
        int level = 0;
        int cubes = 0;
        int levelSeconds = 0;
        // The smallest a cube's side came out on a 540 x 960 screen, in pixels.
        double picturePixels = 0;
        std::vector<Cell> cells;
        const Cell* cell(Strategy strategy) const;
        // Among the strategies that prove a level can be won (the first cell when none does).
        const Cell& best() const;
    };

    void add(int level, Strategy strategy, const LevelSolver::Result& result);
    // One row a level, levels in order; strategies in the order of allStrategies().
    std::vector<Row> rows() const;

    // The table as text, one line a level, with a header; a level's
    // difficulty, when given, ends its line.
    static std::string text(const std::vector<Row>& rows,
                            const std::map<int, double>& difficulty = {});
    static nlohmann::json json(const std::vector<Row>& rows);

private:
    std::map<int, std::map<Strategy, std::vector<LevelSolver::Result>>> games;
};

}  // namespace game
