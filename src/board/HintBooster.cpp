#include "board/HintBooster.h"

#include <algorithm>

#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "data/MusicController.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {

constexpr int TraySize = 7;
const char* const HintSequenceId = "hint sequence";

int countOf(const std::vector<CubeDesp*>& cubes, int cubeType) {
    return static_cast<int>(std::count_if(cubes.begin(), cubes.end(), [cubeType](CubeDesp* c) {
        return c && c->cubeType == cubeType;
    }));
}

bool contains(const std::vector<CubeDesp*>& cubes, const CubeDesp* cube) {
    return std::find(cubes.begin(), cubes.end(), cube) != cubes.end();
}

// The first `wanted` cubes of that type, in list order.
std::vector<CubeDesp*> firstOfType(const std::vector<CubeDesp*>& cubes, int cubeType, int wanted) {
    std::vector<CubeDesp*> found;
    for (CubeDesp* cube : cubes) {
        if (static_cast<int>(found.size()) >= wanted) break;
        if (cube->cubeType == cubeType) found.push_back(cube);
    }
    return found;
}

// The first type with three exposed cubes, and those three; else nothing.
std::vector<CubeDesp*> firstExposedTriple(const std::vector<CubeDesp*>& exposed) {
    std::vector<int> seen;
    for (CubeDesp* cube : exposed) {
        if (std::find(seen.begin(), seen.end(), cube->cubeType) != seen.end()) continue;
        seen.push_back(cube->cubeType);
        if (countOf(exposed, cube->cubeType) >= 3) return firstOfType(exposed, cube->cubeType, 3);
    }
    return {};
}

}  // namespace

HintBooster::HintBooster(GameManager& board) : board(board), ctx(board.context()) {}

void HintBooster::HintLogic() {
    if (board.canNotOperator() || board.allCubes.empty()) return;

    // Which type to complete, and how many of it the board must give.
    int type = -1;
    int wanted = 0;
    bool emptyTray = board.waitZoneIsEmpty();
    if (emptyTray) {
        type = board.allCubes.front()->cubeType;
        wanted = 3;
    } else if (board.waitZoneSlotsEmptyCount() >= 2) {
        int best = 0;
        for (CubeDesp* cube : board.cubesInSlots) {
            int c = countOf(board.cubesInSlots, cube->cubeType);
            if (c > 2) continue;
            if (c > best) {
                best = c;
                type = cube->cubeType;
            }
            if (best == 2) break;
        }
        if (best == 0) type = board.allCubes.front()->cubeType;
        wanted = 3 - board.cubeCountInSlots(type);
    } else {
        if (board.waitZoneCubeType() >= 6) {
            engine::Log::warning("this hint is not enough space to merge");
            return;
        }
        int inSlots = 0;
        type = board.getMostCubeFromSlots(inSlots);
        wanted = 3 - inSlots;
    }
    std::vector<CubeDesp*> collect = firstOfType(board.allCubes, type, wanted);
    if (emptyTray && collect.size() != 3) {
        engine::Log::error("something is wrong, this hint is error!");
        return;
    }

    // The hint is spent before it acts; one that cannot be stored does not act.
    if (!ctx.progress->spendHint()) return;

    // One cube every 0.2 s through the tray's own insertion; the board cube
    // parent is the target so that releasing the board stops the collection.
    board.isHinting = true;
    auto& sequence = ctx.tweens->sequence().setTarget(board.cubesParent);
    for (CubeDesp* cube : collect) {
        sequence.appendCallback([this, cube] { board.addCubeLogic(cube); });
        sequence.appendInterval(0.2f);
    }
    sequence.onComplete([this] { board.isHinting = false; });

    MusicController::PlayMusicByName("magic", 1, 1);
}

void HintBooster::autoHint() {
    if (!ctx.progress->tutor2Finished() || ctx.progress->currLevel() > 5) return;
    ctx.tweens->killById(HintSequenceId);
    ctx.tweens->sequence().setId(HintSequenceId).appendInterval(6).appendCallback([this] {
        hintAni();
    });
}

void HintBooster::hintAni(const engine::Tween* ani) {
    if (ani) return;
    auto& cycle = ctx.tweens->sequence().setId(HintSequenceId);
    cycle.appendCallback([this] {
        std::optional<std::vector<CubeDesp*>> hint = getPairCanHint();
        if (!hint || hint->size() != 3) return;
        for (CubeDesp* cube : board.currHintings)
            cube->SetUnselect();
        board.currHintings = *hint;
        // Tray cubes are part of the group but only board cubes light up.
        for (CubeDesp* cube : board.currHintings) {
            cube->SetUnselect();
            if (!contains(board.cubesInSlots, cube)) cube->SetSelect();
        }
    });
    cycle.appendInterval(9.6f);
    cycle.onComplete([this] { hintAni(); });
}

std::optional<std::vector<CubeDesp*>> HintBooster::getPairCanHint() const {
    // The tray's types in tray order; more than five leaves no room to help.
    std::vector<int> trayTypes;
    for (CubeDesp* cube : board.cubesInSlots)
        if (std::find(trayTypes.begin(), trayTypes.end(), cube->cubeType) == trayTypes.end())
            trayTypes.push_back(cube->cubeType);
    if (trayTypes.size() > 5) return std::nullopt;

    // The largest incomplete group of the tray.
    int largest = 0;
    for (int type : trayTypes) {
        int c = countOf(board.cubesInSlots, type);
        if (c < 3) largest = std::max(largest, c);
    }

    std::vector<CubeDesp*> exposed;
    for (CubeDesp* cube : board.allCubes)
        if (cube->Visible()) exposed.push_back(cube);

    int inTray = static_cast<int>(board.cubesInSlots.size());
    if (inTray - largest + 3 > TraySize || exposed.size() < 4) return std::nullopt;
    if (largest == 0) return firstExposedTriple(exposed);

    // Complete a tray group from the exposed cubes, in tray order.
    for (int type : trayTypes) {
        std::vector<CubeDesp*> group;
        for (CubeDesp* cube : board.cubesInSlots)
            if (cube->cubeType == type) group.push_back(cube);
        int missing = std::max(0, 3 - static_cast<int>(group.size()));
        std::vector<CubeDesp*> onBoard = firstOfType(exposed, type, missing);
        if (static_cast<int>(onBoard.size()) < missing) continue;
        if (inTray - static_cast<int>(group.size()) + 3 > TraySize) continue;
        group.insert(group.end(), onBoard.begin(), onBoard.end());
        return group;
    }
    if (inTray <= 4) return firstExposedTriple(exposed);
    return std::vector<CubeDesp*>{};
}

}  // namespace game
