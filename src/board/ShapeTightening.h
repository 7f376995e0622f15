#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Sequence;
}

namespace game {

class CubeDesp;
class GameManager;

// The tightening of the shape: the level's slide directions, and after each
// tap that completes a triple the passes that press the remaining cubes
// together (rules in TighteningRules.cpp, passes in TighteningMoves.cpp). It
// works on the board's cubes and keeps the board's directions and its
// tightening flag up to date.
class ShapeTightening {
public:
    explicit ShapeTightening(GameManager& board) : board(board) {}

    // Reads the level's "axes_amount" rule ("0": never) into the board's directions.
    void initMoveDirs(const std::string& tighten);
    // Tightens the shape when the cube added to the tray completes a triple.
    void checkMove(CubeDesp* cube);
    // One pass: the half of the shape behind the middle plane presses toward it.
    engine::Sequence& moveToPlane(glm::vec3 dir);
    // One pass: the shape presses against a face of the level's bounding box.
    engine::Sequence& moveToMargin(glm::vec3 dir);

private:
    GameManager& board;
};

}  // namespace game
