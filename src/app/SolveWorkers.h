#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "board/solve/LevelSolver.h"

namespace game {

class LevelSource;

// Plays many solver games side by side in worker processes: the board and
// the screens are single Instances, so each process runs one board at a
// time. The workers are forked from this process (they share its catalogue)
// and take the next game from a counter in shared memory, so a long level
// holds up one worker only; results come back through the same memory.
class SolveWorkers {
public:
    // Called now and then in the parent with the games finished so far.
    using Progress = std::function<void(int done, int total)>;

    // The results in the order of the games; nothing when a worker could not
    // be started or did not finish its games. One process plays them in this
    // process.
    static std::optional<std::vector<LevelSolver::Result>> run(
        LevelSource& levels, const std::vector<LevelSolver::Game>& games, int processes,
        const Progress& progress = {});
};

}  // namespace game
