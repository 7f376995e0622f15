// The tightening rules of the board controller: the level's slide directions,
// when a tightening starts and how its passes are laid out in time, and the
// occupancy tests of the tray and the shape.
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/ShapeParser.h"
#include "board/SlotDesp.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {

// Passes of one pair start together; pairs start 0.2 s apart and the whole
// tightening ends with a 0.2 s pause.
constexpr float PairStagger = 0.1f;
constexpr float FinalPause = 0.2f;

bool sameCell(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

void GameManager::initMoveDirs(const std::string& tighten) {
    moveDirs.clear();
    if (tighten == "0") return;

    std::vector<std::string_view> parts = ShapeParser::split(tighten, '_');
    std::optional<int> amount =
        parts.size() >= 2 ? ShapeParser::parseInt(parts[1]) : std::optional<int>();
    if (!amount) {
        // Unreadable: the level never tightens.
        engine::Log::error("your direction config is not right");
        return;
    }
    std::string_view axes = parts[0];
    float n = static_cast<float>(*amount);
    // Two letters name the middle plane the cubes gather toward.
    if (axes == "x") {
        moveDirs = {{n, 0, 0}};
    } else if (axes == "y") {
        moveDirs = {{0, n, 0}};
    } else if (axes == "z") {
        moveDirs = {{0, 0, n}};
    } else if (axes == "yz") {
        moveDirs = {{1, 0, 0}, {-1, 0, 0}};
    } else if (axes == "xz") {
        moveDirs = {{0, 1, 0}, {0, -1, 0}};
    } else if (axes == "xy") {
        moveDirs = {{0, 0, 1}, {0, 0, -1}};
    } else if (axes == "xyz") {
        moveDirs = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    } else {
        engine::Log::error("your direction config is not right");
    }
}

void GameManager::checkMove(CubeDesp* cube) {
    // Only the cube that completes a triple tightens the shape; it also closes
    // the holes that earlier taps left.
    if (!thisAddCanTriggerMerge(cube)) return;
    engine::Log::debug("this add can trigger merge");

    engine::TweenManager& tweens = *ctx.tweens;
    if (moveDirs.size() == 1) {
        moveToMargin(moveDirs[0]).setTarget(cubesParent).onComplete([this, cube] {
            isTightening = false;
            checkState(cube);
        });
        return;
    }

    auto& passes = tweens.sequence().setTarget(cubesParent);
    if (moveDirs.size() == 2) {
        engine::Sequence& first = moveToPlane(moveDirs[0]);
        engine::Sequence& second = moveToPlane(moveDirs[1]);
        passes.insert(0, first).insert(0, second);
        passes.onComplete([this, cube] {
            if (!isTightening) return;
            isTightening = false;
            checkState(cube);
        });
        return;
    }

    // Every pass takes its cells now, on what the previous pass left; only
    // the animations are staggered, pair by pair.
    int count = static_cast<int>(moveDirs.size());
    for (int i = 0; i < count; i += 2) {
        float at = PairStagger * static_cast<float>(i);
        passes.insert(at, moveToPlane(moveDirs[i]));
        if (i + 1 < count) passes.insert(at, moveToPlane(moveDirs[i + 1]));
    }
    passes.appendInterval(FinalPause);
    passes.onComplete([this, cube] {
        if (!isTightening) return;
        checkState(cube);
        isTightening = false;
    });
}

bool GameManager::thisAddCanTriggerMerge(const CubeDesp* addCube) const {
    if (cubesInSlots.size() < 2) return false;
    int same = 0;
    for (const CubeDesp* cube : cubesInSlots)
        if (cube->cubeType == addCube->cubeType) ++same;
    return same >= 1 && same % 3 == 0;
}

bool GameManager::isOutSpace() const {
    if (waitZonePlacedCount() <= 6) return false;
    // Three alike in the tray are about to merge.
    for (SlotDesp* slot : waitZoneSlots) {
        CubeDesp* held = slot->CurrCubeHolder();
        if (held && cubeCountInSlots(held->cubeType) > 2) return false;
    }
    return true;
}

bool GameManager::cubeHasHold(const CubeDesp* cube) const {
    for (const CubeDesp* other : allCubes)
        if (other != cube && sameCell(other->posInMap, cube->posInMap)) return true;
    return false;
}

bool GameManager::posHasHold(const glm::vec3& pos) const {
    for (const CubeDesp* cube : allCubes)
        if (sameCell(cube->posInMap, pos)) return true;
    return false;
}

}  // namespace game
