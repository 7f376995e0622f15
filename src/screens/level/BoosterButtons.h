#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Node;
}

namespace game {

class PlayPage;
class UnlockMoment;

// The hint and undo buttons of the play screen: locked until their level,
// then showing the count ("+" when none is left) and greyed while the board
// cannot use them. A tap on a locked one shakes it and says at which level
// it unlocks. With none left a tap offers three for 90 coins in the purchase
// pop-up; the clock and the combo wait while it is open.
class BoosterButtons {
public:
    static constexpr int PackCount = 3;
    static constexpr const char* TipLayout = "layouts/booster_tip.json";
    static constexpr const char* TipTweenId = "locked tip";
    // How long the unlock level stays up after a tap on a locked booster.
    static constexpr float TipSeconds = 1.6f;

    explicit BoosterButtons(PlayPage& page);

    // The two button nodes of the layout; either may be missing.
    void attach(engine::Node* hint, engine::Node* undo);

    void initPropBtns();
    void SetHintState(bool canHint);
    void SetUndoState(bool canUndo);
    void OnHintClick();
    void OnUndoClick();
    // Opens the purchase pop-up for "Hint" or "undo" with the booster's picture.
    void propNotEnough(const std::string& propName, const std::string& propIcon);
    static void obtainPropLog(const std::string& propName, const std::string& orig, int count);

    engine::Node* hintBtn = nullptr;
    engine::Node* undoBtn = nullptr;
    // The bubble over a locked booster that names its unlock level.
    engine::Node* lockedTip = nullptr;
    bool canUndo = false;
    bool canHint = true;
    // Told of each use, so a new booster's glow ends at its first.
    UnlockMoment* unlocks = nullptr;

private:
    void refresh(engine::Node* button, bool unlocked, int unlockLevel, int count, bool usable);
    std::string iconOf(engine::Node* button) const;
    void logUse(const std::string& name) const;
    // A tap on a locked booster: the button shakes and the tip names its level.
    void showLocked(engine::Node* button, const std::string& name, int unlockLevel);
    // The board is animating: boosters wait.
    bool boardBusy() const;

    PlayPage& page;
    // Where the buttons rest in their row, for the shake to return to.
    glm::vec3 hintRest{0.0f};
    glm::vec3 undoRest{0.0f};
};

}  // namespace game
