#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include <glad/gl.h>
#include "app/GameApp.h"
#include "app/GameScene.h"
#include "app/render/SceneRenderer.h"

#include <span>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeRenderer.h"
#include "engine/render/Window.h"
#include "screens/home/Loading.h"
#include "screens/home/MainPage.h"

using namespace game;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

GameOptions windowOptions(glm::ivec2 screen) {
    GameOptions options;
    options.seed = 3;
    options.memoryPrefs = true;
    options.audio = false;
    options.analyticsFile = false;
    options.clockStart = engine::DateTime::fromFields(2026, 6, 1, 12);
    options.screen = screen;
    return options;
}

// The window's start as the game makes it (window, renderer, scene, the
// loading screen with the art's loading steps), up to the first frame swapped.
struct WindowStart {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<GameScene> scene;
    double windowMs = 0, rendererMs = 0, sceneMs = 0, firstFrameMs = 0;

    bool open(glm::ivec2 size, bool withLoadingWork = true) {
        auto start = Clock::now();
        engine::WindowOptions options;
        options.width = size.x;
        options.height = size.y;
        options.resizable = options.highDpi = options.vsync = false;
        window = engine::Window::open(options);
        if (!window) return false;
        windowMs = millisecondsSince(start);
        app = std::make_unique<GameApp>(windowOptions(window->drawableSize()));
        renderer = std::make_unique<SceneRenderer>();
        if (!renderer->init()) return false;
        rendererMs = millisecondsSince(start) - windowMs;
        scene = std::make_unique<GameScene>(*app);
        // Without the loading work, the art is loaded first and the loading
        // screen has nothing to do but creep.
        auto steps = renderer->loadingSteps();
        if (withLoadingWork) {
            scene->loadingSteps = std::move(steps);
        } else {
            for (auto& step : steps)
                step();
        }
        scene->start(std::nullopt);
        sceneMs = millisecondsSince(start) - windowMs - rendererMs;
        frame();
        firstFrameMs = millisecondsSince(start);
        return true;
    }
    void frame() {
        app->runFrame(1.0f / 60.0f);
        window->beginFrame();
        renderer->draw(scene->view(), window->drawableSize());
        window->swap();
    }
    ~WindowStart() {
        scene.reset();
        renderer.reset();
        app.reset();
        window.reset();
    }
};

}  // namespace

// From opening the window to the first frame swapped: the loading screen is
// on screen. The phases show where the time goes.
static void BM_FirstFrame(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 0);
    std::optional<WindowStart> last;
    for (auto _ : state) {
        state.PauseTiming();
        last.reset();
        last.emplace();
        state.ResumeTiming();
        if (!last->open({1080, 1920})) {
            state.SkipWithError("no OpenGL context");
            return;
        }
    }
    state.counters["first_frame_ms"] = last->firstFrameMs;
    state.counters["window_ms"] = last->windowMs;
    state.counters["renderer_ms"] = last->rendererMs;
    state.counters["scene_ms"] = last->sceneMs;
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames from the start until the home screen takes taps, with the art's
// loading steps, against the same start with no loading work at all: the
// loading bar's creep by itself.
static void BM_HomeInteractive(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 0);
    auto framesToHome = [](bool withWork) {
        WindowStart start;
        if (!start.open({540, 960}, withWork)) return -1;
        int frames = 1;
        auto homeReady = [] {
            return MainPage::Instance.linked() && MainPage::Instance->root().activeInHierarchy() &&
                   MainPage::Instance->canOperator;
        };
        while (!homeReady() && frames < 600) {
            start.frame();
            ++frames;
        }
        return frames;
    };
    int frames = 0, creepFrames = 0;
    for (auto _ : state) {
        frames = framesToHome(true);
        creepFrames = framesToHome(false);
    }
    if (frames < 0 || creepFrames < 0) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    state.counters["frames"] = frames;
    state.counters["creep_frames"] = creepFrames;
}
BENCHMARK(BM_HomeInteractive)->Unit(benchmark::kMillisecond)->Iterations(1);

// The driver's share of the memory: a window of the game's size, one frame
// cleared, a cube drawn and swapped, and nothing of the game. Run alone
// (scripts/bench measures the process's peak).
static void BM_DriverBaseline(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 0);
    for (auto _ : state) {
        engine::WindowOptions options;
        options.width = 1080;
        options.height = 1920;
        options.resizable = options.highDpi = options.vsync = false;
        auto window = engine::Window::open(options);
        if (!window) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        engine::CubeRenderer cubes;
        cubes.init();
        engine::Camera camera;
        camera.setScreenSize(window->drawableSize());
        engine::CubeInstance cube;
        cube.model = glm::mat4(1.0f);
        window->beginFrame();
        glClearColor(0.6f, 0.75f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        cubes.draw(camera, nullptr, std::span<const engine::CubeInstance>(&cube, 1));
        window->swap();
    }
}
BENCHMARK(BM_DriverBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);
