#include "board/solve/LevelSolver.h"

#include <algorithm>

#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/solve/BoardSight.h"
#include "board/solve/SolveBoard.h"
#include "board/solve/TrayPlan.h"
#include "data/ApplicationModel.h"
#include "engine/core/Clock.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

// A level without a clock still ends: after this many game seconds a cube.
constexpr float LongestSecondsPerCube = 20.0f;
constexpr float LongestSeconds = 600.0f;
// A cube picked as showing is asked once more right before the tap; a
// player who finds it hidden looks again this many times.
constexpr int LookAgain = 3;
// A player who finds no cube showing looks again this many times, this long apart.
constexpr int LookLater = 4;
constexpr float LookLaterSeconds = 0.5f;

// The tray's vibration and the sound switch read player values; a solver's
// game has none of its own, so they come from memory.
void bindQuietPlayerValues() {
    static engine::MemoryPreferenceStore store;
    static engine::ManualClock clock;
    if (!ApplicationModel::preferences()) ApplicationModel::bind(store, clock);
}

// A cube's side in screen pixels where the shape stands: the cube parent's
// unit, as large as it shows across the camera's view at the root.
float picturePixelsOf(const GameManager& gm, const engine::Camera& camera) {
    glm::vec3 root = gm.cubeRoot->position();
    float side = glm::length(gm.cubesParent->transformPoint({1, 0, 0}) -
                             gm.cubesParent->transformPoint({0, 0, 0}));
    glm::vec3 across = camera.rotation * glm::vec3(side, 0, 0);
    return std::abs(camera.worldToScreenPoint(root + across).x - camera.worldToScreenPoint(root).x);
}

}  // namespace

LevelSolver::LevelSolver(LevelSource& levels) : levels(levels) {}

std::string LevelSolver::endName(End end) {
    switch (end) {
        case End::Won:
            return "won";
        case End::OutOfSpace:
            return "out space";
        case End::OutOfTime:
            return "out time";
        case End::NoCubeShows:
            return "no cube shows";
        case End::TooLong:
            return "too long";
        case End::NotBuilt:
            return "not built";
    }
    return "";
}

LevelSolver::Result LevelSolver::play(const Game& game) {
    bindQuietPlayerValues();
    Result result;
    SolveBoard board(levels, game.seed);
    if (!board.ready()) return result;
    GameManager& gm = board.manager();
    SolveScreens& screens = board.screens();
    board.progress().level = game.level;
    const double start = board.now();
    gm.GoToLevel(game.level);
    result.cubes = static_cast<int>(gm.allCubes.size());
    result.levelSeconds = screens.levelSeconds();
    if (gm.allCubes.empty()) return result;

    std::unique_ptr<SolvePlayer> player = SolvePlayer::make(game.strategy, game.seed);
    BoardSight sight(gm);
    const float longest =
        std::max(LongestSeconds, LongestSecondsPerCube * static_cast<float>(result.cubes));
    bool landed = false;
    double readyAt = 0, landedAt = 0, lastTapAt = 0;
    // A cube chosen whose tap waits for the player's find time.
    CubeDesp* pending = nullptr;
    int emptyLooks = 0;

    auto finish = [&](End end) {
        result.end = end;
        result.playedSeconds = static_cast<float>(board.now() - start);
        result.timeLeft = end == End::Won ? std::max(0.0f, screens.timeLeft()) : 0.0f;
        result.clockUsed = end == End::OutOfTime ? static_cast<float>(result.levelSeconds)
                                                 : screens.elapsedSeconds();
        result.meanFindSeconds =
            result.taps > 0 ? static_cast<float>(lastTapAt - landedAt) / result.taps : 0;
        result.shuffles = board.shuffles();
        result.cleared = result.cubes - static_cast<int>(gm.allCubes.size()) -
                         static_cast<int>(gm.cubesInSlots.size());
        return result;
    };

    while (true) {
        board.step(game.frameSeconds);
        if (gm.success) return finish(End::Won);
        if (screens.reviveReason() == "out space") return finish(End::OutOfSpace);
        if (screens.outOfTime() || !screens.reviveReason().empty()) return finish(End::OutOfTime);
        if (board.now() - start > longest) return finish(End::TooLong);
        if (gm.isStartingAni) continue;
        // The player starts thinking when the shape has landed.
        if (!landed) {
            landed = true;
            landedAt = board.now();
            result.picturePixels = picturePixelsOf(gm, board.camera());
            readyAt = landedAt + player->secondsAfterTap(game.thinkSeconds);
        }
        if (board.now() < readyAt || gm.canNotOperator()) continue;
        // Every cube tapped: the last merge ends the level.
        if (gm.allCubes.empty()) continue;

        // The cube waited for, if it still shows; else a choice now.
        CubeDesp* cube = nullptr;
        if (pending &&
            std::find(gm.allCubes.begin(), gm.allCubes.end(), pending) != gm.allCubes.end() &&
            pending->Visible())
            cube = pending;
        bool waited = pending != nullptr;
        pending = nullptr;
        for (int look = 0; look < LookAgain && !cube; ++look) {
            sight.refresh();
            cube = player->choose(sight, TrayPlan::of(gm));
            // The tray's cubes turn in their slots: the view may have closed since.
            if (cube && !cube->Visible()) {
                sight.forget(cube);
                cube = nullptr;
            }
        }
        if (!cube) {
            // A moment later the board may have settled (a shuffle, a
            // tightening); a player gives up only after looking again a while.
            if (++emptyLooks > LookLater) return finish(End::NoCubeShows);
            readyAt = board.now() + LookLaterSeconds;
            continue;
        }
        emptyLooks = 0;
        // A player with a pace of its own finds the cube before it taps.
        if (!waited) {
            float find = player->secondsToFind(sight, TrayPlan::of(gm), result.picturePixels);
            if (find > 0) {
                pending = cube;
                readyAt = board.now() + find;
                continue;
            }
        }
        gm.OnTapCube(cube);
        ++result.taps;
        if (result.taps == 1) result.firstFindSeconds = static_cast<float>(board.now() - landedAt);
        lastTapAt = board.now();
        result.trayPeak = std::max(result.trayPeak, static_cast<int>(gm.cubesInSlots.size()));
        readyAt = board.now() + player->secondsAfterTap(game.thinkSeconds);
    }
}

}  // namespace game
