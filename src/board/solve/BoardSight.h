#pragma once

#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace game {

class CubeDesp;
class GameManager;

// What a player knows of which board cubes show: each cube's Visible()
// answer, asked only when a strategy needs it and kept while it still holds.
// Taking cubes away only opens views, so a cube seen stays seen until some
// cube moves to another cell (a tightening, a shuffle); a cube found hidden
// is looked at again once a neighbour of it has gone. Any moved cell forgets
// everything.
class BoardSight {
public:
    explicit BoardSight(GameManager& board);

    // Brings the knowledge up to the board as it is now; call before each choice.
    void refresh();
    bool visible(CubeDesp* cube);
    // Drops what is known of one cube: it is asked again when needed.
    void forget(const CubeDesp* cube) { known.erase(cube); }
    // Up to atMost visible board cubes of a type, in board order.
    std::vector<CubeDesp*> visibleOfType(int type, int atMost);
    // Every visible board cube, in board order.
    std::vector<CubeDesp*> allVisible();
    // Board cubes per type, in board order; types in order of first appearance.
    const std::vector<std::pair<int, std::vector<CubeDesp*>>>& byType() const { return types; }

    // The cubes of the wanted pictures that would show if `gone` were taken
    // away, among those found hidden near it: the board's own test asked with
    // that cube's box taken out of the ray casts for a moment.
    std::vector<CubeDesp*> revealedWithout(CubeDesp* gone, const std::vector<int>& wanted);

    // How many Visible() questions were put to the board.
    long long questions() const { return asked; }

private:
    struct Known {
        glm::vec3 cell;
        bool visible;
    };
    void regroup();
    void forgetHiddenNear(const glm::vec3& cell);

    GameManager& board;
    std::unordered_map<const CubeDesp*, Known> known;
    // The board's cubes and their cells at the last refresh.
    std::vector<std::pair<CubeDesp*, glm::vec3>> seenBoard;
    std::vector<std::pair<int, std::vector<CubeDesp*>>> types;
    long long asked = 0;
};

}  // namespace game
