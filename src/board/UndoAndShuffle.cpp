#include "board/UndoAndShuffle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/PlayScreen.h"
#include "board/SlotDesp.h"
#include "data/CatalogueLimits.h"
#include "data/MusicController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {

// Cells along one axis that the search for a free cell tries at most: a built
// shape spans 2 x MaxCoordinate cells, and a tightening moves them up to
// MaxCoordinate more either way.
constexpr int MaxSearchSteps = 4 * CatalogueLimits::MaxCoordinate;

SlotDesp* slotHolding(const std::vector<SlotDesp*>& slots, const CubeDesp* cube) {
    for (SlotDesp* slot : slots)
        if (slot->CurrCubeHolder() == cube) return slot;
    return nullptr;
}

bool sameCell(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

int distinctTypes(const std::vector<CubeDesp*>& cubes) {
    std::vector<int> types;
    for (CubeDesp* cube : cubes)
        if (std::find(types.begin(), types.end(), cube->cubeType) == types.end())
            types.push_back(cube->cubeType);
    return static_cast<int>(types.size());
}

}  // namespace

UndoAndShuffle::UndoAndShuffle(GameManager& board) : board(board), ctx(board.context()) {}

void UndoAndShuffle::UndoLogic() {
    // The most recent tapped cube still in the tray; merged ones are dropped.
    // A cube shrinking away in its merge still holds its slot until the next
    // layout, but it is no longer in the tray: it is dropped like a merged one
    // (calling it back would put a cube that is about to be parked into the shape).
    CubeDesp* cube = nullptr;
    while (!board.placedCubes.empty() && !cube) {
        CubeDesp* top = board.placedCubes.back();
        board.placedCubes.pop_back();
        if (board.isCubeInWaitZontSlots(top) && !top->isMerging &&
            std::find(board.cubesInSlots.begin(), board.cubesInSlots.end(), top) !=
                board.cubesInSlots.end())
            cube = top;
    }
    if (!cube) return;

    board.allCubes.push_back(cube);
    board.cubesInSlots.erase(std::find(board.cubesInSlots.begin(), board.cubesInSlots.end(), cube));
    slotHolding(board.waitZoneSlots, cube)->CurrCubeHolder(nullptr);
    bool anyHeld = std::any_of(board.waitZoneSlots.begin(), board.waitZoneSlots.end(),
                               [](SlotDesp* slot) { return slot->CurrCubeHolder() != nullptr; });
    PlayScreen::Instance->SetUndoState(anyHeld);

    for (auto group = board.pairs.begin(); group != board.pairs.end(); ++group) {
        auto found = std::find(group->begin(), group->end(), cube);
        if (found == group->end()) continue;
        group->erase(found);
        if (group->empty()) board.pairs.erase(group);
        break;
    }
    PlayScreen::Instance->SetHintState(distinctTypes(board.cubesInSlots) < 6);

    board.isUndoing = true;
    // A cube called back while still flying in is no longer on its way.
    cube->isFlying = false;
    engine::Node& node = *cube->node();
    node.setParent(board.cubesParent, true);

    // Its old cell, unless a tightening has filled it since: then the first
    // free z of the last (x, y) column inside the other cubes' bounds, the
    // largest value of each axis left untried.
    glm::vec3 cell = cube->posInMap;
    if (cubeHasHold(cube)) {
        constexpr float Inf = std::numeric_limits<float>::infinity();
        glm::vec3 lo(Inf), hi(-Inf);
        for (CubeDesp* other : board.allCubes) {
            if (other == cube) continue;
            lo = glm::min(lo, other->posInMap);
            hi = glm::max(hi, other->posInMap);
        }
        // Whole steps counted in integers and no more than a built level can
        // span: a float that stops advancing (far from the origin) or a span
        // of billions of cells never keeps the search going.
        auto steps = [](float from, float to) {
            const float span = to - from;
            if (!(span > 0)) return 0;
            return static_cast<int>(std::min(std::ceil(span), float(MaxSearchSteps)));
        };
        const int nx = steps(lo.x, hi.x), ny = steps(lo.y, hi.y), nz = steps(lo.z, hi.z);
        cell = glm::vec3(0);
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j)
                for (int k = 0; k < nz; ++k) {
                    const glm::vec3 at(lo.x + float(i), lo.y + float(j), lo.z + float(k));
                    if (!posHasHold(at)) {
                        cell = at;
                        break;
                    }
                }
    }
    cube->posInMap = cell;

    // One sequence on the cube parent, so that releasing the board stops a
    // cube half-way home.
    engine::TweenManager& tweens = *ctx.tweens;
    auto& flight = tweens.sequence().setTarget(board.cubesParent);
    flight.insert(
        0,
        engine::localRotateTo(tweens, node, glm::vec3(0), 0.25f).setEase(engine::EaseType::InSine));
    flight.insert(0, engine::scaleTo(tweens, node, 1.0f, 0.25f));
    flight.insert(0, engine::localMoveTo(tweens, node, cell, 0.25f)
                         .setEase(engine::EaseType::Linear)
                         .onComplete([this] {
                             MusicController::PlayMusicByName("selected", 1, 1);
                             board.isUndoing = false;
                             board.autoHint();
                         }));
    board.ajustCubesInSlots();
}

void UndoAndShuffle::shuffleCubes() {
    engine::Log::debug("will shuffle the cubes");
    board.isShuffling = true;

    std::vector<glm::vec3> cells;
    for (CubeDesp* cube : board.allCubes)
        cells.push_back(cube->posInMap);
    board.Shuffle(cells);

    // Every cube slides to its new cell at once; the stuck test runs again
    // 0.7 s after the start. Releasing the board (by the cube parent) stops it.
    engine::TweenManager& tweens = *ctx.tweens;
    auto& sequence = tweens.sequence().setTarget(board.cubesParent);
    for (size_t i = 0; i < board.allCubes.size(); ++i) {
        board.allCubes[i]->posInMap = cells[i];
        sequence.insert(0, engine::localMoveTo(tweens, *board.allCubes[i]->node(), cells[i], 0.2f)
                               .setEase(engine::EaseType::Linear));
    }
    sequence.appendInterval(0.5f);
    sequence.appendCallback([this] {
        board.isShuffling = false;
        std::vector<CubeDesp*> tray = board.cubesInSlots;
        for (CubeDesp* cube : tray)
            if (board.checkState(cube)) break;
    });
}

bool UndoAndShuffle::cubeHasHold(const CubeDesp* cube) const {
    for (const CubeDesp* other : board.allCubes)
        if (other != cube && sameCell(other->posInMap, cube->posInMap)) return true;
    return false;
}

bool UndoAndShuffle::posHasHold(const glm::vec3& pos) const {
    for (const CubeDesp* cube : board.allCubes)
        if (sameCell(cube->posInMap, pos)) return true;
    return false;
}

}  // namespace game
