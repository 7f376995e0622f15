#include "board/solve/BoardSight.h"

#include <algorithm>
#include <unordered_set>

#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "engine/core/Node.h"

namespace game {

namespace {

// A removed cube opens views first of all to the cubes around it: those
// within this distance (its 26 neighbours) are looked at again.
constexpr float NeighbourReach = 1.75f;

bool sameCell(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool near(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) <= NeighbourReach * NeighbourReach;
}

}  // namespace

BoardSight::BoardSight(GameManager& board) : board(board) {}

void BoardSight::refresh() {
    std::unordered_map<const CubeDesp*, glm::vec3> before;
    for (auto& [cube, cell] : seenBoard)
        before.emplace(cube, cell);

    bool moved = false;
    std::unordered_set<const CubeDesp*> still;
    for (CubeDesp* cube : board.allCubes) {
        still.insert(cube);
        auto was = before.find(cube);
        // A cube back on the shape, or on another cell: every view may have changed.
        if (was == before.end() || !sameCell(was->second, cube->posInMap)) moved = true;
    }
    if (moved) {
        known.clear();
    } else {
        for (auto& [cube, cell] : seenBoard)
            if (!still.count(cube)) forgetHiddenNear(cell);
    }
    for (auto& [cube, cell] : seenBoard)
        if (!still.count(cube)) known.erase(cube);

    seenBoard.clear();
    for (CubeDesp* cube : board.allCubes)
        seenBoard.emplace_back(cube, cube->posInMap);
    regroup();
}

void BoardSight::forgetHiddenNear(const glm::vec3& cell) {
    for (auto it = known.begin(); it != known.end();) {
        if (!it->second.visible && near(it->second.cell, cell))
            it = known.erase(it);
        else
            ++it;
    }
}

void BoardSight::regroup() {
    types.clear();
    std::unordered_map<int, std::size_t> slot;
    for (CubeDesp* cube : board.allCubes) {
        auto [it, added] = slot.try_emplace(cube->cubeType, types.size());
        if (added) types.push_back({cube->cubeType, {}});
        types[it->second].second.push_back(cube);
    }
}

bool BoardSight::visible(CubeDesp* cube) {
    auto it = known.find(cube);
    if (it != known.end()) return it->second.visible;
    ++asked;
    bool shows = cube->Visible();
    known.emplace(cube, Known{cube->posInMap, shows});
    return shows;
}

std::vector<CubeDesp*> BoardSight::visibleOfType(int type, int atMost) {
    std::vector<CubeDesp*> found;
    for (auto& [t, cubes] : types) {
        if (t != type) continue;
        for (CubeDesp* cube : cubes) {
            if (static_cast<int>(found.size()) >= atMost) break;
            if (visible(cube)) found.push_back(cube);
        }
        break;
    }
    return found;
}

std::vector<CubeDesp*> BoardSight::allVisible() {
    std::vector<CubeDesp*> found;
    for (CubeDesp* cube : board.allCubes)
        if (visible(cube)) found.push_back(cube);
    return found;
}

std::vector<CubeDesp*> BoardSight::revealedWithout(CubeDesp* gone, const std::vector<int>& wanted) {
    std::vector<CubeDesp*> hiddenNear;
    for (CubeDesp* cube : board.allCubes)
        if (cube != gone && near(cube->posInMap, gone->posInMap) &&
            std::find(wanted.begin(), wanted.end(), cube->cubeType) != wanted.end() &&
            !visible(cube))
            hiddenNear.push_back(cube);
    std::vector<CubeDesp*> revealed;
    if (hiddenNear.empty()) return revealed;

    // The box leaves the ray casts while its node is inactive; no frame runs meanwhile.
    gone->node()->setActive(false);
    for (CubeDesp* cube : hiddenNear) {
        ++asked;
        if (cube->Visible()) revealed.push_back(cube);
    }
    gone->node()->setActive(true);
    return revealed;
}

}  // namespace game
