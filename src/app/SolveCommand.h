#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace game {

// "tricube solve": plays levels with the solver's strategies and prints how
// hard each one is.
//   tricube solve [--levels A-B] [--seeds N] [--strategies a,b] [--think S] [--jobs N]
//                 [--content DIR | --resources DIR] [--maps DIR] [--json] [--plot FILE.png]
//                 [--progress]
// Returns the exit code: 0, 1 when the run failed, 2 on bad arguments.
int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
