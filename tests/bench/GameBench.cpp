#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EveryPicture.h"
#include "app/GameApp.h"
#include "app/GameScene.h"
#include "app/SimScript.h"
#include "app/Simulator.h"
#include "app/render/SceneRenderer.h"
#include "board/GameManager.h"
#include "data/ApplicationModel.h"
#include "engine/render/Window.h"

using namespace game;

namespace {

// The cubes of the bench catalogue's levels 2 and 3.
size_t cubesOfLevel(int level) {
    return level == 3 ? 2940 : 999;
}

// The board takes the 2940-cube box, beyond the catalogue's limit; and whether
// the level in play is the one asked for (a refused level plays the next).
bool buildsBigLevels() {
    if (!GameManager::Instance.linked()) return false;
    GameManager::Instance->cubeLimit = 3000;
    return true;
}

// A catalogue whose level 2 is a 10 x 10 x 10 box of 999 cubes and level 3 a
// 15 x 14 x 14 box of 2940, drawing from every picture of the five sheets.
void installBigLevel() {
    std::vector<Level> levels;
    for (int n = 1; n <= 25; ++n)
        levels.push_back({n, 10, n == 3 ? "15_14_14" : "10_10_10", "all_1", 0.3f, "0"});
    ApplicationModel::setCatalogue(levels, {game::testing::everyPicture()});
    ApplicationModel::setCurrLevel(2);
}

GameOptions benchOptions(glm::ivec2 screen) {
    GameOptions options;
    options.seed = 3;
    options.memoryPrefs = true;
    options.audio = false;
    options.clockStart = engine::DateTime::fromFields(2026, 6, 1, 12);
    options.screen = screen;
    return options;
}

// This thread's processor time in seconds: unlike the wall clock, it does not
// count the time other processes of a busy machine took.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

}  // namespace

// Building a level while the previous level's drop-in still runs: release
// (park every cube, stop its tweens), parse, deal pictures, place, frame, and
// the new drop-in. First argument: level 2 has 999 cubes, level 3 2940.
// Second: frames run between builds; with none, every build's tweens are still
// on the tween list when the next build kills them, which made the time per
// cube grow with the cubes.
static void BM_LevelBuild(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int framesBetween = static_cast<int>(state.range(1));
    GameApp app(benchOptions({540, 960}));
    GameScene scene(app);
    installBigLevel();
    for (int i = 0; i < 2; ++i)
        app.runFrame(1.0f / 60.0f);
    if (!buildsBigLevels()) {
        state.SkipWithError("no board");
        return;
    }
    GameManager::Instance->GoToLevel(level);
    if (GameManager::Instance->allCubes.size() != cubesOfLevel(level)) {
        state.SkipWithError("the level was not built");
        return;
    }
    for (auto _ : state) {
        if (framesBetween > 0) {
            state.PauseTiming();
            for (int i = 0; i < framesBetween; ++i)
                app.runFrame(1.0f / 60.0f);
            state.ResumeTiming();
        }
        GameManager::Instance->GoToLevel(level);
        benchmark::DoNotOptimize(GameManager::Instance->allCubes.size());
    }
    state.counters["cubes"] = static_cast<double>(GameManager::Instance->allCubes.size());
}
BENCHMARK(BM_LevelBuild)
    ->Args({2, 10})
    ->Args({3, 10})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond);

namespace {

bool runCommands(Simulator& sim, const std::vector<std::string>& lines) {
    std::string error;
    int number = 0;
    for (const std::string& text : lines) {
        auto command = SimScript::parseLine(text, ++number, error);
        if (!command || !sim.execute(*command, error)) return false;
    }
    return true;
}

}  // namespace

// The simulator on the 999-cube level: 1200 simulated seconds once the level
// has landed, without drawing; real_time_factor is simulated over wall time,
// start_ms what came before. Arg 1 runs with --render and takes no
// screenshot, which must cost the same.
static void BM_Simulator(benchmark::State& state) {
    std::vector<std::string> args{"sim", "--seed", "1", "--clock", "2026-06-01 12:00:00"};
    if (state.range(0) != 0) args.push_back("--render");
    std::string error;
    CommandLine cl = CommandLine::parse(args, error);
    std::ostringstream out, err;
    double wall = 0, starting = 0, cpu = 0, startingCpu = 0;
    size_t cubes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto begin = std::chrono::steady_clock::now();
        double beginCpu = threadSeconds();
        auto sim = std::make_unique<Simulator>(cl, out, err);
        installBigLevel();
        if (!runCommands(*sim, {"ads unready", "wait 3", "level 2", "wait 5"}) ||
            !GameManager::Instance.linked() ||
            GameManager::Instance->allCubes.size() != cubesOfLevel(2)) {
            state.SkipWithError("the level did not start");
            return;
        }
        starting += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        startingCpu += threadSeconds() - beginCpu;
        cubes = GameManager::Instance->allCubes.size();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        double startCpu = threadSeconds();
        runCommands(*sim, {"wait 1200"});
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += threadSeconds() - startCpu;
        state.PauseTiming();
        sim.reset();
        state.ResumeTiming();
    }
    state.counters["cubes"] = static_cast<double>(cubes);
    state.counters["real_time_factor"] = wall > 0 ? 1200.0 * state.iterations() / wall : 0;
    // The start (scene, loading screen, home, the level's build and landing).
    state.counters["start_ms"] = 1000.0 * starting / static_cast<double>(state.iterations());
    // The same in processor time, for comparing runs on a busy machine.
    state.counters["cpu_time_factor"] = cpu > 0 ? 1200.0 * state.iterations() / cpu : 0;
    state.counters["start_cpu_ms"] = 1000.0 * startingCpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Simulator)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of the 1000-cube level on screen: the game's update plus the draw
// calls' submission (the GPU's work is not waited for), against the 16.7 ms
// budget of 60 frames a second; and the memory held with it on screen.
static void BM_Frame1000(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 0);
    engine::WindowOptions options;
    options.resizable = options.highDpi = options.vsync = false;
    auto window = engine::Window::open(options);
    if (!window) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    GameApp app(benchOptions(window->drawableSize()));
    SceneRenderer renderer;
    renderer.init();
    for (auto& step : renderer.loadingSteps())
        step();
    GameScene scene(app);
    installBigLevel();
    app.runFrame(1.0f / 60.0f);
    GameManager::Instance->GoToLevel(2);
    if (GameManager::Instance->allCubes.size() != cubesOfLevel(2)) {
        state.SkipWithError("the level was not built");
        return;
    }
    for (int i = 0; i < 240; ++i)
        app.runFrame(1.0f / 60.0f);
    double cpuSeconds = 0, updateSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        app.runFrame(1.0f / 60.0f);
        auto updated = std::chrono::steady_clock::now();
        window->beginFrame();
        renderer.draw(scene.view(), window->drawableSize());
        auto end = std::chrono::steady_clock::now();
        cpuSeconds += std::chrono::duration<double>(end - start).count();
        updateSeconds += std::chrono::duration<double>(updated - start).count();
        ++frames;
        // Let the GPU finish outside the measured part so frames do not queue up.
        state.PauseTiming();
        window->swap();
        state.ResumeTiming();
    }
    double perFrameMs = frames ? cpuSeconds * 1000.0 / frames : 0;
    state.counters["frame_cpu_ms"] = perFrameMs;
    state.counters["update_ms"] = frames ? updateSeconds * 1000.0 / frames : 0;
    state.counters["budget_share_pct"] = perFrameMs / 16.667 * 100.0;
    state.counters["rss_MB"] = residentKilobytes() / 1024.0;
}
BENCHMARK(BM_Frame1000)->Unit(benchmark::kMillisecond)->Iterations(120);
