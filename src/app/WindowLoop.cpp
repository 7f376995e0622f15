#include "app/WindowLoop.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "app/GameApp.h"
#include "app/GameKey.h"
#include "app/GameScene.h"
#include "app/PointerEvents.h"
#include "app/SessionRecording.h"
#include "app/WindowIcon.h"
#include "app/WindowPlacement.h"
#include "app/render/SceneRenderer.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/Png.h"
#include "engine/render/Window.h"
#include "services/FeedbackUtils.h"

namespace game {

namespace {

constexpr float FixedStep = 1.0f / 60.0f;
// While minimised the loop waits this long for an event between frames.
constexpr int MinimisedWaitMs = 100;

GameOptions optionsFrom(const CommandLine& cl, glm::ivec2 screen) {
    GameOptions options;
    options.seed = cl.seed;
    options.prefsFile = cl.prefsFile;
    if (cl.clock) options.clockStart = engine::DateTime::parse(*cl.clock);
    options.screen = screen;
    // A capture is silent and keeps the player's own values out of it.
    options.audio = !cl.screenshot;
    options.memoryPrefs = cl.screenshot.has_value();
    options.analyticsFile = !cl.screenshot;
    options.openUrl = cl.openUrl;
    return options;
}

// Steps the game at a fixed frame rate for the asked time, draws one frame and saves it.
int capture(const CommandLine& cl, engine::Window& window, GameApp& app, GameScene& scene,
            SceneRenderer& renderer) {
    int frames = static_cast<int>(*cl.after / FixedStep + 0.5);
    for (int i = 0; i < frames; ++i)
        app.runFrame(FixedStep);
    window.beginFrame();
    renderer.draw(scene.view(), window.drawableSize());
    if (!window.savePixels(*cl.screenshot)) {
        std::fprintf(stderr, "tricube: could not write %s\n", cl.screenshot->c_str());
        return 1;
    }
    return 0;
}

// How the window opens: a capture at exactly its size; the player's window
// where it was last time, unless --size asks for another size.
engine::WindowOptions windowOptionsFor(const CommandLine& cl,
                                       const std::optional<WindowPlacement>& placement) {
    engine::WindowOptions options;
    options.width = cl.width;
    options.height = cl.height;
    if (cl.screenshot) {
        options.resizable = false;
        options.highDpi = false;
        options.vsync = false;
        return options;
    }
    if (placement) {
        if (!cl.sizeGiven) {
            options.width = placement->size.x;
            options.height = placement->size.y;
            options.fullscreen = placement->fullscreen;
        }
        options.position = placement->position;
    }
    return options;
}

// The window system's news about the window, for the game.
std::optional<WindowEvent> windowEventOf(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return WindowEvent::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return WindowEvent::FocusGained;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return WindowEvent::Minimised;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            return WindowEvent::Restored;
        default:
            return std::nullopt;
    }
}

}  // namespace

int runWindow(const CommandLine& cl) {
    // The window's placement is the player's, kept beside their values.
    const auto placementFile =
        WindowPlacement::fileBeside(engine::defaultPreferencePath(cl.prefsFile.value_or("")));
    std::optional<WindowPlacement> placement;
    if (!cl.screenshot) {
        if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            placement = WindowPlacement::load(placementFile);
            if (placement) placement->keepOnDisplays();
        }
    }
    // The background decodes on a worker thread while the window opens. The
    // renderer goes before the window (its GL objects need the context).
    std::unique_ptr<engine::Window> window;
    SceneRenderer renderer;
    renderer.prefetch();
    window = engine::Window::open(windowOptionsFor(cl, placement));
    if (!window) {
        std::fprintf(stderr, "tricube: no OpenGL window could be opened\n");
        return 1;
    }
    // The game works in drawable pixels: sharp on high-density screens.
    GameOptions options = optionsFrom(cl, window->drawableSize());
    if (cl.record) SessionRecording::prepare(options);
    GameApp app(options);
    std::unique_ptr<SessionRecording> recording;
    if (cl.record) {
        auto writer = SessionRecorder::toFile(*cl.record);
        if (!writer) {
            std::fprintf(stderr, "tricube: cannot write the recording %s\n", cl.record->c_str());
            return 1;
        }
        recording = std::make_unique<SessionRecording>(app, std::move(writer));
        FeedbackUtils::replayNote = "Please attach the replay of this session: " +
                                    std::filesystem::absolute(*cl.record).string();
    }
    if (!renderer.init()) return 1;
    GameScene scene(app);
    // The loading screen runs the art's loading, a step a frame; a level asked
    // for on the command line skips it, so the art loads at once.
    auto steps = renderer.loadingSteps();
    for (auto& step : app.sound->loadingSteps())
        steps.push_back(std::move(step));
    if (cl.level) {
        for (auto& step : steps)
            step();
    } else {
        scene.loadingSteps = std::move(steps);
    }
    if (recording) recording->begin(scene);
    scene.start(cl.level);
    if (cl.screenshot) return capture(cl, *window, app, scene, renderer);

    WindowPlacement current = placement.value_or(WindowPlacement{});
    current.follow(window->handle());
    PointerEvents pointer;
    DesktopControls& controls = scene.controls();
    auto fitToWindow = [&] {
        glm::ivec2 size = window->size(), pixels = window->drawableSize();
        pointer.setWindowSize(size.x, size.y);
        pointer.setPixelScale(size.x > 0 ? static_cast<float>(pixels.x) / size.x : 1.0f);
        app.setScreenSize(pixels);
    };
    fitToWindow();
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    bool iconSet = false;
    while (running) {
        // Minimised, nothing is drawn: wait for the window system instead of spinning.
        if (controls.inBackground() &&
            (SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_MINIMIZED))
            SDL_WaitEventTimeout(nullptr, MinimisedWaitMs);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                running = false;
            } else if (event.type == SDL_KEYDOWN) {
                auto key = event.key.repeat ? std::nullopt : gameKeyOf(event.key.keysym.sym);
                if (key == GameKey::F11)
                    window->toggleFullscreen();
                else if (key)
                    controls.press(*key);
            } else if (event.type == SDL_WINDOWEVENT) {
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED)
                    fitToWindow();
                if (auto change = windowEventOf(event.window)) controls.windowEvent(*change);
                current.follow(window->handle());
            } else {
                pointer.handle(event, app);
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float dt =
            static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        // A recorded session steps in the simulator's fixed frames.
        if (recording)
            for (int n = recording->framesFor(dt); n > 0; --n)
                app.runFrame(SessionRecording::FrameStep);
        else
            app.runFrame(dt);
        window->beginFrame();
        renderer.draw(scene.view(), window->drawableSize());
        window->swap();
        // The icon is cut from a picture sheet: decoded once the first frame shows.
        if (!iconSet) WindowIcon::apply(window->handle());
        iconSet = true;
    }
    current.follow(window->handle());
    current.save(placementFile);
    // Closing the window is the app quitting.
    app.quit();
    if (recording) recording->end();
    return 0;
}

}  // namespace game
