#pragma once

#include <string>

namespace game {

// How a multiplier reads wherever the player sees one (the combo on the play
// screen, the chips of the victory dial): "x2".
class MultiplierText {
public:
    static std::string of(int multiplier);
};

}  // namespace game
