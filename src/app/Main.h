#pragma once

namespace game {

// The game's entry: picks the window, the simulator or a tool from the arguments.
int runMain(int argc, char** argv);

}  // namespace game
