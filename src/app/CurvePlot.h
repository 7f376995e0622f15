#pragma once

#include <string>
#include <vector>

#include "board/solve/DifficultyCurve.h"
#include "board/solve/SolveTable.h"

namespace game {

// The difficulty curve of a solver run as a PNG chart: per level, the win
// rate of each strategy, the share of the clock the best strategy had left,
// and the difficulty itself, every fifth level marked.
class CurvePlot {
public:
    static bool write(const std::vector<SolveTable::Row>& rows,
                      const std::vector<DifficultyCurve::Point>& curve, const std::string& file,
                      std::string& error);
};

}  // namespace game
