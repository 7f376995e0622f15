#pragma once

#include <string>
#include <vector>

namespace game {
class CubeDesp;
}

// What the board must hold after any step of play: each cube the level built
// is in exactly one place (the shape, the tray, merging, or merged and
// parked), the tray never holds more than seven, and the cubes merged so far
// come in threes of one picture. `built` is the level's cubes in build order,
// `builtTypes` their pictures then. Empty when all holds, else what broke.
std::string boardFault(const std::vector<game::CubeDesp*>& built,
                       const std::vector<int>& builtTypes);
