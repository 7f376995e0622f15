#pragma once

#include "app/CommandLine.h"

namespace game {

// Opens the window and plays until it is closed; with --screenshot, steps the
// game headless for --after seconds at a fixed frame step, saves the picture
// and returns.
int runWindow(const CommandLine& commandLine);

}  // namespace game
