#pragma once

#include <string>

namespace game {

// The screens the play screen opens that are built elsewhere: the revive
// offer, the shop, the pause and quit pop-ups. Each call here is a stand-in
// that logs the request, until the scene assembly puts the real screen in.
class LevelScreenLinks {
public:
    virtual ~LevelScreenLinks() = default;

    // Revive offer with its reason ("out time", "out space").
    virtual void ShowRevive(const std::string& reason);
    // The shop, when the player is short of coins.
    virtual void ShowShop();
    // Switches the pause and quit pop-ups off at once, without animation.
    virtual void ClosePausePopWindows();
    // The clock ran out on the current level.
    virtual void RecordFail();
};

}  // namespace game
