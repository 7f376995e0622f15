// The tightening passes: each cuts the shape into lines along one axis and
// presses every line, gap-free and in its order, against the middle plane or
// a face of the level's bounding box.
#include <algorithm>
#include <map>
#include <utility>

#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/ShapeTightening.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {

// Every pass brings the cubes to their new cells in 0.2 s.
constexpr float MoveTime = 0.2f;

using Lines = std::map<std::pair<float, float>, std::vector<CubeDesp*>>;

// The first axis the direction moves along, or -1 for a zero direction.
int passAxis(const glm::vec3& dir) {
    for (int a = 0; a < 3; ++a)
        if (dir[a] != 0) return a;
    return -1;
}

// Cubes whose two cross coordinates are equal form one line. Cells are
// multiples of 0.5, so exact comparison is safe.
Lines cutIntoLines(const std::vector<CubeDesp*>& cubes, int axis) {
    int u = axis == 0 ? 1 : 0;
    int v = axis == 2 ? 1 : 2;
    Lines lines;
    for (CubeDesp* cube : cubes)
        lines[{cube->posInMap[u], cube->posInMap[v]}].push_back(cube);
    return lines;
}

// The k-th cube of the sorted line takes start + k * step on the axis.
void pressLine(std::vector<CubeDesp*>& line, int axis, bool largestFirst, float start, float step) {
    std::sort(line.begin(), line.end(), [axis, largestFirst](CubeDesp* a, CubeDesp* b) {
        return largestFirst ? a->posInMap[axis] > b->posInMap[axis]
                            : a->posInMap[axis] < b->posInMap[axis];
    });
    for (int k = 0; k < static_cast<int>(line.size()); ++k)
        line[k]->posInMap[axis] = start + step * static_cast<float>(k);
}

bool differsFromCell(const CubeDesp* cube) {
    glm::vec3 d = cube->node()->localPosition() - cube->posInMap;
    return glm::dot(d, d) >= 1e-10f;
}

}  // namespace

engine::Sequence& ShapeTightening::moveToPlane(glm::vec3 dir) {
    engine::TweenManager& tweens = *board.context().tweens;
    auto& moves = tweens.sequence();
    int a = passAxis(dir);
    if (a >= 0) {
        bool middleTaken = std::any_of(board.allCubes.begin(), board.allCubes.end(),
                                       [a](CubeDesp* cube) { return cube->posInMap[a] == 0; });
        // The half that presses toward the middle: up to and on the plane for
        // a positive direction, beyond it for a negative one.
        bool positive = dir[a] > 0;
        std::vector<CubeDesp*> half;
        for (CubeDesp* cube : board.allCubes)
            if (positive ? cube->posInMap[a] <= 0 : cube->posInMap[a] > 0) half.push_back(cube);
        if (half.empty()) {
            board.isTightening = false;
            return moves;
        }

        board.isTightening = false;
        for (auto& [cross, line] : cutIntoLines(half, a)) {
            if (positive)
                pressLine(line, a, true, middleTaken ? 0.0f : -0.5f, -1.0f);
            else
                pressLine(line, a, false, middleTaken ? 1.0f : 0.5f, 1.0f);
            for (CubeDesp* cube : line)
                if (differsFromCell(cube)) board.isTightening = true;
        }
    }
    // The whole board moves, so that of two passes played together the later
    // one's cells prevail.
    for (CubeDesp* cube : board.allCubes)
        moves.insert(0, engine::localMoveTo(tweens, *cube->node(), cube->posInMap, MoveTime));
    return moves;
}

engine::Sequence& ShapeTightening::moveToMargin(glm::vec3 dir) {
    engine::TweenManager& tweens = *board.context().tweens;
    auto& moves = tweens.sequence();
    int a = passAxis(dir);
    if (a >= 0) {
        const float lowest[] = {board.min_x, board.min_y, board.min_z};
        const float highest[] = {board.max_x, board.max_y, board.max_z};
        for (auto& [cross, line] : cutIntoLines(board.allCubes, a)) {
            if (dir[a] > 0)
                pressLine(line, a, true, highest[a], -1.0f);
            else
                pressLine(line, a, false, lowest[a], 1.0f);
        }
    }
    // The moves run on their own; the sequence only lasts as long.
    board.isTightening = false;
    for (CubeDesp* cube : board.allCubes) {
        if (differsFromCell(cube)) board.isTightening = true;
        engine::localMoveTo(tweens, *cube->node(), cube->posInMap, MoveTime);
    }
    if (board.isTightening) moves.appendInterval(MoveTime);
    return moves;
}

}  // namespace game
