#pragma once

#include <ostream>

#include "app/CommandLine.h"

namespace game {

// "tricube analytics dump": prints the analytics records stored beside a
// player's values file (--prefs, else the player's own) as JSON lines, oldest
// first, from --since on. 0 when the store was read, 1 when it could not be.
int runAnalyticsDump(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace game
