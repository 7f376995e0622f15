#include "board/solve/RandomPlayer.h"

#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/solve/BoardSight.h"

namespace game {

CubeDesp* RandomPlayer::choose(BoardSight& sight, const TrayPlan&) {
    // Draws from every board cube until one shows: each visible cube is as
    // likely as any other, and only the drawn cubes are looked at. After many
    // misses, the cubes that show are listed once.
    std::vector<CubeDesp*> board;
    for (auto& [type, cubes] : sight.byType())
        board.insert(board.end(), cubes.begin(), cubes.end());
    if (board.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> any(0, board.size() - 1);
    for (std::size_t tries = 0; tries < 2 * board.size(); ++tries) {
        CubeDesp* cube = board[any(generator)];
        if (sight.visible(cube)) return cube;
    }
    std::vector<CubeDesp*> showing = sight.allVisible();
    if (showing.empty()) return nullptr;
    return showing[std::uniform_int_distribution<std::size_t>(0, showing.size() - 1)(generator)];
}

}  // namespace game
