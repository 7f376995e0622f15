#pragma once

#include <glm/glm.hpp>

#include "board/BoardContext.h"

namespace game {

class CubeDesp;
class GameManager;

// The undo booster and the shuffle: undo sends the last tapped cube still in
// the tray back onto the shape (to its old cell, or the first free one when a
// tightening has filled it since); the shuffle lets a stuck shape's cubes
// trade places, and checks again for a stuck board when they have landed.
class UndoAndShuffle {
public:
    explicit UndoAndShuffle(GameManager& board);

    // Flies the most recent tapped cube still in the tray back onto the shape.
    void UndoLogic();
    // Every board cube trades its cell at random.
    void shuffleCubes();
    // Another board cube has this cube's cell; a board cube has that cell.
    bool cubeHasHold(const CubeDesp* cube) const;
    bool posHasHold(const glm::vec3& pos) const;

private:
    GameManager& board;
    const BoardContext& ctx;
};

}  // namespace game
