#pragma once

#include <optional>
#include <vector>

#include "board/BoardContext.h"

namespace engine {
class Tween;
}

namespace game {

class CubeDesp;
class GameManager;

// The hint booster and the idle hint of the first levels: both point at
// cubes that complete a group in the tray. The booster sends them in through
// the tray's own insertion; the idle hint only lights them up (the board's
// currHintings).
class HintBooster {
public:
    explicit HintBooster(GameManager& board);

    // Moves the cubes that complete a group into the tray.
    void HintLogic();
    // (Re)arms the idle hint of the first levels: a highlight 6 s from now.
    void autoHint();
    // Three cubes that would make a group (tray cubes first), an empty list
    // when there are none, or nothing when the tray has no room for them.
    std::optional<std::vector<CubeDesp*>> getPairCanHint() const;

private:
    // One idle-hint cycle and the next one 9.6 s later; a given tween stops it.
    void hintAni(const engine::Tween* ani = nullptr);

    GameManager& board;
    const BoardContext& ctx;
};

}  // namespace game
