#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/solve/LevelSolver.h"

namespace game {

// The games of a solver run summed up per level and strategy: how often each
// strategy wins, and for its games the median time left of the wins, the
// median tray peak, the mean shuffles and the median taps. A level's best
// strategy is the one that wins most (the more thoughtful one among equals).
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
        // Why the lost games ended, with their counts.
        std::map<std::string, int> losses;
    };

    struct Row {
        int level = 0;
        int cubes = 0;
        int levelSeconds = 0;
        std::vector<Cell> cells;
        const Cell* cell(Strategy strategy) const;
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
