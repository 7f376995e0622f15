#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/EveryPicture.h"
#include "app/RenderedGame.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/PictureColours.h"
#include "data/ApplicationModel.h"
#include "screens/level/PlayPage.h"

using namespace game;

namespace {

// Hour-long levels over every picture: level 2 a 10 x 10 x 10 box of 999
// cubes, level 3 a 15 x 14 x 14 box of 2940 (beyond the catalogue's limit, so
// the board is told to take it).
void installMergeLevels() {
    std::vector<Level> levels;
    for (int n = 1; n <= 5; ++n)
        levels.push_back({n, 3600, n == 3 ? "15_14_14" : "10_10_10", "all_1", 0.3f, "0"});
    ApplicationModel::setCatalogue(levels, {game::testing::everyPicture()});
    ApplicationModel::setCurrLevel(2);
}

// Sends three cubes of one picture to the tray, as three taps would. The first
// cubes listed are mostly inside the box, so the frame after draws pictures
// no frame drew before, as one after a tap that uncovers cubes does.
void tapATriple(GameManager& gm) {
    if (gm.allCubes.empty()) return;
    const int type = gm.allCubes.front()->cubeType;
    std::vector<CubeDesp*> three;
    for (CubeDesp* cube : gm.allCubes)
        if (cube->cubeType == type && three.size() < 3) three.push_back(cube);
    for (CubeDesp* cube : three)
        gm.AddCubeToSlot(cube);
}

}  // namespace

// Frames of a big level while merges burst, at 1080 x 1920: a triple
// is tapped every second, so each second holds its flight, the merge (slide,
// squash, pop, 60 sparks in the picture's colour, three stars) and the burst
// drifting away. Each frame is the game's update plus the draw calls'
// submission, against the 16.7 ms of 60 frames a second; the worst frame too.
// Arguments: the level (2: 999 cubes, 3: 2940), merges (1) or the same level
// left idle (0), and reduced motion.
static void BM_MergeBurstFrame(benchmark::State& state) {
    auto rendered = game::testing::RenderedGame::open({1080, 1920}, 3);
    if (!rendered) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    GameApp& app = rendered->app;
    engine::Window& window = *rendered->window;
    // As the loading screen does: the first merge's stars and colours ahead.
    PictureColours::preload();
    PlayPage::Instance->warmStarPool(3);
    installMergeLevels();
    ApplicationModel::preferences()->setInt("reduced_motion", static_cast<int>(state.range(2)));
    const bool merging = state.range(1) != 0;
    app.runFrame(1.0f / 60.0f);
    GameManager::Instance->cubeLimit = 3000;
    GameManager::Instance->GoToLevel(static_cast<int>(state.range(0)));
    for (int i = 0; i < 300; ++i)
        app.runFrame(1.0f / 60.0f);
    // The first frame drawn compiles and uploads what the renderer needs:
    // drawn before the measure, so the worst frame is the game's own.
    rendered->drawFrame();
    window.swap();

    double total = 0, worst = 0, worstTap = 0;
    long frames = 0;
    for (auto _ : state) {
        // The frame that takes the three taps (the tray's flights, the board's
        // checks) is counted apart from the frames of the merge itself.
        const bool tapFrame = merging && frames % 60 == 0;
        if (tapFrame) tapATriple(*GameManager::Instance);
        auto start = std::chrono::steady_clock::now();
        app.runFrame(1.0f / 60.0f);
        rendered->drawFrame();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        total += ms;
        if (tapFrame)
            worstTap = std::max(worstTap, ms);
        else
            worst = std::max(worst, ms);
        ++frames;
        state.PauseTiming();
        window.swap();
        state.ResumeTiming();
    }
    state.counters["frame_cpu_ms"] = frames ? total / frames : 0;
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_tap_frame_ms"] = worstTap;
    state.counters["budget_share_pct"] = frames ? total / frames / 16.667 * 100.0 : 0;
    state.counters["cubes"] = static_cast<double>(GameManager::Instance->allCubes.size());
}
BENCHMARK(BM_MergeBurstFrame)
    ->Args({3, 0, 0})
    ->Args({3, 1, 0})
    ->Args({3, 1, 1})
    ->Args({2, 1, 0})
    ->ArgNames({"level", "merging", "reduced_motion"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
