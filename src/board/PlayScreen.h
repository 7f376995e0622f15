#pragma once

#include "engine/core/Link.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {
class Node;
class Sequence;
}  // namespace engine

namespace game {

// The play screen as the board and the level pop-ups see it: its clock, its
// combo bar, the stars of the level, the boosters' state, the first level's
// tutorials and its own pop-ups. The play page implements it and sets
// Instance while it lives; tests put a recording double there.
class PlayScreen {
public:
    static inline engine::Link<PlayScreen> Instance{"PlayScreen"};
    virtual ~PlayScreen() = default;

    // Opens the screen and starts the level clock with this many seconds.
    virtual void Show(int seconds) = 0;
    virtual void Hide() = 0;
    // Pausing is refused while the play screen is still being set up.
    virtual bool initing() const = 0;
    // Stars earned in this level so far.
    virtual int stars() const = 0;
    // The stars the time left on the clock gives once the level is won.
    virtual int timeStars() const = 0;
    virtual void setLevelTime(int seconds) = 0;

    // The level clock: restart it, or stop it where it is.
    virtual void OnContinueTimeCD() = 0;
    virtual void PauseTimeCD() = 0;
    // The combo bar: one merge counts a step; freeze it, or let it drain again.
    virtual void CalcuCombo() = 0;
    virtual void pauseComboCd() = 0;
    virtual void continueComboCd() = 0;

    // A star flies from a merging cube (order 1 to 3) into the star counter.
    virtual void flyStar(glm::vec3 fromPos, int order) = 0;
    // Greys out or enables the boosters.
    virtual void SetUndoState(bool canUndo) = 0;
    virtual void SetHintState(bool canHint) = 0;

    // The first level's tutorials: point at a canvas position, turn the shape.
    virtual void Tutor1(glm::vec2 position_canvas) = 0;
    virtual void Tutor2() = 0;
    virtual void Tutor2Finished() = 0;

    // A merge finished after the level was already won.
    virtual void OnSuccess() = 0;
    // Turns the time left into stars; the caller appends the victory screen.
    virtual engine::Sequence& SettleResult() = 0;
    // Flies the added-seconds badge into the clock; the returned sequence ends
    // when the seconds are counted in. The clock stays stopped.
    virtual engine::Sequence& addExtraTime(int seconds) = 0;

    // The booster pop-ups the play screen hosts, closed with every in-level
    // pop-up when the clock runs out (entries may be empty).
    virtual std::vector<engine::Node*> boosterWindows() const = 0;

    // The free part of the screen, across its width, between the combo bar and
    // the booster buttons, in canvas units (y up, the canvas middle is 0): the
    // shape is framed inside it. None when the screen cannot tell.
    virtual std::optional<engine::UiRect> shapeBand() const { return std::nullopt; }
};

}  // namespace game
