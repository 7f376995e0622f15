#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BoardEngine.h"
#include "board/BoardRig.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/RecordingScreens.h"
#include "board/SlotDesp.h"
#include "board/solve/SolveServices.h"
#include "data/ApplicationModel.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/input/GestureSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

// One level and one set of pictures.
class OneLevel : public game::LevelSource {
public:
    explicit OneLevel(std::string shapeId) {
        level.level = 2;
        level.time = 10;
        level.shapeId = std::move(shapeId);
        level.rate = 0.05f;
        level.itemset = "A_1";
        level.tighten = "xyz_1";
        for (int i = 1; i <= 64; ++i)
            pictures.push_back("1_" + std::to_string(i));
    }
    const game::Level* getLevelById(int) override { return &level; }
    const std::vector<std::string>* getCubeTypes(const std::string&) override { return &pictures; }
    const std::vector<std::string>* getCubeTypesExcept(const std::vector<std::string>&,
                                                       std::string&) override {
        return nullptr;
    }

private:
    game::Level level;
    std::vector<std::string> pictures;
};

float maxAbs(const glm::vec3& p) {
    return std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
}

// A box of 999 cubes (10 x 10 x 10) or 2940 (15 x 14 x 14) on the real engine
// services. Four kinds sit in the tray and a fifth is the tapped cube; every
// other cube of those kinds lies at least two layers deep, so the stuck check
// must find each of them hidden.
struct BigBoard {
    engine::MemoryPreferenceStore prefs;
    engine::ManualClock wallClock;
    boardtest::BoardEngine services{3};
    engine::FrameClock& clock = services.clock;
    engine::TweenManager& tweens = services.tweens;
    OneLevel levels;
    game::MemoryProgress progress;
    // The screens above the board and the ad and analytics façades, silent.
    boardtest::RecordingScreens screens{tweens};
    game::SolveServices silentServices;
    engine::Node scene{"scene"};
    game::BoardRig rig;
    game::GameManager* gm = nullptr;
    game::CubeDesp* tapped = nullptr;
    engine::Gesture tap;
    glm::vec3 tappedCell{0};
    int shuffles = 0;
    // Empty when the board was built as meant; else why not.
    std::string problem;

    BigBoard(int trayKinds, const std::string& shapeId) : levels(shapeId) {
        game::ApplicationModel::bind(prefs, wallClock);
        progress.level = 2;
        progress.tutor1 = progress.tutor2 = true;
        rig = game::BoardRig::build(scene, services.context(levels, progress, scene));
        gm = rig.manager;
        // The 2940-cube box is beyond the catalogue's limit.
        gm->cubeLimit = 3000;
        clock.advance(1.0f / 60);
        gm->GoToLevel(2);
        // A box deals whole triples: 10 x 10 x 10 builds 999 cubes.
        const size_t expected = levels.getLevelById(2)->shapeId == "15_14_14" ? 2940 : 999;
        if (gm->allCubes.size() != expected) {
            problem = "the level has " + std::to_string(gm->allCubes.size()) + " cubes, not " +
                      std::to_string(expected);
            return;
        }
        while (gm->isStartingAni) {
            clock.advance(1.0f / 60);
            tweens.update(clock.deltaTime());
        }

        // The cube under the middle of the screen is the one tapped.
        glm::vec2 middle(services.camera.worldToScreenPoint(gm->cubeRoot->position()));
        tapped = gm->cubeUnderFinger(middle);
        tap.position = middle;
        std::vector<game::CubeDesp*> deep, surface;
        for (size_t i = 0; i < gm->allCubes.size(); ++i) {
            game::CubeDesp* cube = gm->allCubes[i];
            cube->cubeType = 100 + static_cast<int>(i);
            if (cube == tapped) continue;
            (maxAbs(cube->posInMap) <= 2.5f ? deep : surface).push_back(cube);
        }
        if (deep.size() < 2 * static_cast<size_t>(trayKinds + 1) ||
            surface.size() <= static_cast<size_t>(trayKinds)) {
            problem = "too few cubes for the tray's kinds";
            return;
        }
        size_t nextDeep = 0;
        for (int kind = 1; kind <= trayKinds + 1; ++kind) {
            deep[nextDeep++]->cubeType = kind;
            deep[nextDeep++]->cubeType = kind;
        }
        tapped->cubeType = trayKinds + 1;
        tappedCell = tapped->posInMap;
        for (int kind = 1; kind <= trayKinds; ++kind) {
            surface[kind]->cubeType = kind;
            gm->AddCubeToSlot(surface[kind]);
        }
        tweens.update(0);
    }
    ~BigBoard() { game::ApplicationModel::reset(); }

    // Puts the tapped cube back into the shape as if it was never tapped,
    // and takes back a shuffle before any cube moved.
    void untap() {
        if (gm->isShuffling) {
            ++shuffles;
            tweens.killByTarget(gm->cubesParent);
            gm->isShuffling = false;
            for (game::CubeDesp* cube : gm->allCubes)
                cube->posInMap = cube->node()->localPosition();
        }
        gm->placedCubes.pop_back();
        gm->cubesInSlots.erase(std::find(gm->cubesInSlots.begin(), gm->cubesInSlots.end(), tapped));
        gm->pairs.pop_back();
        gm->ajustCubesInSlots();
        gm->allCubes.push_back(tapped);
        tapped->isFlying = false;
        engine::Node& node = *tapped->node();
        node.setParent(gm->cubesParent, false);
        tapped->posInMap = tappedCell;
        node.setLocalPosition(tappedCell);
        node.setLocalRotation(glm::quat(1, 0, 0, 0));
        node.setLocalScale(1.0f);
        tweens.update(0);
    }
};

// One tap: the ray through the finger, the tray insertion and layout, and a
// stuck check that finds nothing to complete (two free slots) and starts the
// shuffle of every cube.
void BM_TapWithStuckCheck(benchmark::State& state) {
    engine::Log::setEchoEnabled(false);
    BigBoard board(static_cast<int>(state.range(0)),
                   state.range(1) > 1000 ? "15_14_14" : "10_10_10");
    if (!board.problem.empty()) {
        state.SkipWithError(board.problem.c_str());
        return;
    }
    for (auto _ : state) {
        board.gm->OnTap(board.tap);
        state.PauseTiming();
        if (board.gm->cubesInSlots.size() != static_cast<size_t>(state.range(0)) + 1) {
            state.SkipWithError("the tap did not reach the tray");
            break;
        }
        board.untap();
        state.ResumeTiming();
    }
    state.counters["cubes"] = static_cast<double>(board.gm->allCubes.size());
    state.counters["shuffles"] = board.shuffles;
    engine::Log::setEchoEnabled(true);
}
// First argument 4: the full stuck check (two free slots after the tap); 0:
// the check stops early. Second: the cubes of the box.
BENCHMARK(BM_TapWithStuckCheck)
    ->Args({4, 999})
    ->Args({0, 999})
    ->Args({4, 2940})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
