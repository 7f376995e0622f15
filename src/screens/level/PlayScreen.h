#pragma once

#include <vector>

namespace engine {
class Node;
class Sequence;
}  // namespace engine

namespace game {

// What the pause, revive, victory and failure screens need of the play screen:
// its clock, its combo bar, the stars of the level and its own pop-ups. The
// play screen implements it; tests use a recording double.
class PlayScreen {
public:
    virtual ~PlayScreen() = default;

    // Pausing is refused while the play screen is still being set up.
    virtual bool isInitingGame() const = 0;
    // Stars earned in this level so far.
    virtual int currStars() const = 0;
    virtual void setLevelTime(int seconds) = 0;

    // The level clock: restart it, or stop it where it is.
    virtual void OnContinueTimeCD() = 0;
    virtual void PauseTimeCD() = 0;
    // The combo bar: freeze it, or let it drain again.
    virtual void pauseComboCd() = 0;
    virtual void continueComboCd() = 0;

    // Flies the added-seconds badge into the clock; the returned sequence ends
    // when the seconds are counted in. The clock stays stopped.
    virtual engine::Sequence& addExtraTime(int seconds) = 0;
    virtual void Hide() = 0;

    // The booster pop-ups the play screen hosts, closed with every in-level
    // pop-up when the clock runs out (entries may be empty).
    virtual std::vector<engine::Node*> boosterWindows() const = 0;
};

}  // namespace game
