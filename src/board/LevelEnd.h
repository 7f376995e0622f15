#pragma once

#include <memory>
#include <string>

#include "board/BoardContext.h"

namespace engine {
class Node;
class Sequence;
}  // namespace engine

namespace game {

class CubeDesp;
class GameManager;

// The end of a level on the board: the stuck check that shuffles the shape by
// itself, the win check with its fireworks and the victory window, the board
// side of both revives and the level-finish event.
class LevelEnd {
public:
    explicit LevelEnd(GameManager& board);

    // After a cube came into the tray: with one or two places left and no
    // tray type that can still be completed from the visible cubes, the shape
    // is shuffled. True when it was.
    bool checkState(CubeDesp* checkCube);
    // After a merge: the level is won once the shape is empty.
    void checkSuccess();
    void OnRevive_NoTime();
    // Sends up to seven tray cubes back onto the shape, one at a time.
    engine::Sequence& OnRevive_NoSpace();
    // The "game_finish" event.
    void LogFinish(const std::string& result, int lvid, const std::string& reason);
    // The level-won fireworks: children each carrying a delayed burst.
    static std::unique_ptr<engine::Node> makeSuccessEff();

private:
    GameManager& board;
    const BoardContext& ctx;
};

}  // namespace game
