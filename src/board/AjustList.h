#pragma once

#include <vector>

namespace game {

class CubeDesp;

// The insertion rule of the tray: a cube joins its own kind; a new kind, or a
// fourth of a kind whose three are about to merge, goes to the right end.
class AjustList {
public:
    static void Insert(std::vector<CubeDesp*>& target, CubeDesp* cube);
};

}  // namespace game
