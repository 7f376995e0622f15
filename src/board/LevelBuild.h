#pragma once

#include <glm/glm.hpp>

#include "board/BoardContext.h"

namespace game {

class GameManager;
class ShapeFraming;
class TutorialPointer;

// The level build: clearing the board, reading the level's shape (refusing
// entries beyond the limits the game is built to), dealing the pictures,
// placing and framing the cubes, and the drop-in, after which the board takes
// input (on the first level only the tutorial's taps).
class LevelBuild {
public:
    LevelBuild(GameManager& board, ShapeFraming& framing, TutorialPointer& tutor);

    void GoToLevel(int lvid);

private:
    // The cubes fall into their cells from above the band.
    void makeDropAni();
    void onDropFinished();
    // The board's bounds of the shape's cells.
    void resetBounds();
    void widenBounds(const glm::vec3& p);

    GameManager& board;
    const BoardContext& ctx;
    ShapeFraming& framing;
    TutorialPointer& tutor;
};

}  // namespace game
