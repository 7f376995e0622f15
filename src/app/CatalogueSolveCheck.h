#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace game {

// "tricube catalogue ...": the catalogue tool, whose check also plays every
// level with the solver once the catalogue's own rules pass:
//   catalogue check (--content DIR | --resources DIR) [--maps DIR]
//                   [--quick | --no-solve] [--seeds N] [--frame S] [--jobs N] [--progress]
// The full check plays 20 seeds a strategy and also holds the difficulty
// curve to its rules; --quick plays one seed, the tray-state player first
// and the lookahead on the levels it loses, and checks only that each level
// is won. Other verbs go to the catalogue tool as they are. Returns the exit
// code.
int runCatalogueWithSolver(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);

}  // namespace game
