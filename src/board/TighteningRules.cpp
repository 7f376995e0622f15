// The tightening rules: the level's slide directions, when a tightening
// starts and how its passes are laid out in time.
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/ShapeParser.h"
#include "board/ShapeTightening.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {

// Passes of one pair start together; pairs start 0.2 s apart and the whole
// tightening ends with a 0.2 s pause.
constexpr float PairStagger = 0.1f;
constexpr float FinalPause = 0.2f;

}  // namespace

void ShapeTightening::initMoveDirs(const std::string& tighten) {
    board.moveDirs.clear();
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
        board.moveDirs = {{n, 0, 0}};
    } else if (axes == "y") {
        board.moveDirs = {{0, n, 0}};
    } else if (axes == "z") {
        board.moveDirs = {{0, 0, n}};
    } else if (axes == "yz") {
        board.moveDirs = {{1, 0, 0}, {-1, 0, 0}};
    } else if (axes == "xz") {
        board.moveDirs = {{0, 1, 0}, {0, -1, 0}};
    } else if (axes == "xy") {
        board.moveDirs = {{0, 0, 1}, {0, 0, -1}};
    } else if (axes == "xyz") {
        board.moveDirs = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    } else {
        engine::Log::error("your direction config is not right");
    }
}

void ShapeTightening::checkMove(CubeDesp* cube) {
    // Only the cube that completes a triple tightens the shape; it also closes
    // the holes that earlier taps left.
    if (!board.thisAddCanTriggerMerge(cube)) return;
    engine::Log::debug("this add can trigger merge");

    engine::TweenManager& tweens = *board.context().tweens;
    if (board.moveDirs.size() == 1) {
        moveToMargin(board.moveDirs[0]).setTarget(board.cubesParent).onComplete([this, cube] {
            board.isTightening = false;
            board.checkState(cube);
        });
        return;
    }

    auto& passes = tweens.sequence().setTarget(board.cubesParent);
    if (board.moveDirs.size() == 2) {
        engine::Sequence& first = moveToPlane(board.moveDirs[0]);
        engine::Sequence& second = moveToPlane(board.moveDirs[1]);
        passes.insert(0, first).insert(0, second);
        passes.onComplete([this, cube] {
            if (!board.isTightening) return;
            board.isTightening = false;
            board.checkState(cube);
        });
        return;
    }

    // Every pass takes its cells now, on what the previous pass left; only
    // the animations are staggered, pair by pair.
    int count = static_cast<int>(board.moveDirs.size());
    for (int i = 0; i < count; i += 2) {
        float at = PairStagger * static_cast<float>(i);
        passes.insert(at, moveToPlane(board.moveDirs[i]));
        if (i + 1 < count) passes.insert(at, moveToPlane(board.moveDirs[i + 1]));
    }
    passes.appendInterval(FinalPause);
    passes.onComplete([this, cube] {
        if (!board.isTightening) return;
        board.checkState(cube);
        board.isTightening = false;
    });
}

}  // namespace game
