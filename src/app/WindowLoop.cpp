#include "app/WindowLoop.h"

#include <SDL.h>

#include <cstdio>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "app/PointerEvents.h"
#include "app/render/SceneRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Window.h"

namespace game {

namespace {

constexpr float FixedStep = 1.0f / 60.0f;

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
    if (!engine::savePng(window.readPixels(), *cl.screenshot)) {
        std::fprintf(stderr, "tricube: could not write %s\n", cl.screenshot->c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int runWindow(const CommandLine& cl) {
    engine::WindowOptions windowOptions;
    windowOptions.width = cl.width;
    windowOptions.height = cl.height;
    if (cl.screenshot) {
        windowOptions.resizable = false;
        windowOptions.highDpi = false;
        windowOptions.vsync = false;
    }
    auto window = engine::Window::open(windowOptions);
    if (!window) {
        std::fprintf(stderr, "tricube: no OpenGL window could be opened\n");
        return 1;
    }
    // The game works in drawable pixels: sharp on high-density screens.
    GameApp app(optionsFrom(cl, window->drawableSize()));
    SceneRenderer renderer;
    if (!renderer.init()) return 1;
    GameScene scene(app);
    // The loading screen runs the art's loading, a step a frame; a level asked
    // for on the command line skips it, so the art loads at once.
    auto steps = renderer.loadingSteps();
    if (cl.level) {
        for (auto& step : steps)
            step();
    } else {
        scene.loadingSteps = std::move(steps);
    }
    scene.start(cl.level);
    if (cl.screenshot) return capture(cl, *window, app, scene, renderer);

    PointerEvents pointer;
    auto fitToWindow = [&] {
        glm::ivec2 size = window->size(), pixels = window->drawableSize();
        pointer.setWindowSize(size.x, size.y);
        pointer.setPixelScale(size.x > 0 ? static_cast<float>(pixels.x) / size.x : 1.0f);
        app.setScreenSize(pixels);
    };
    fitToWindow();
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                running = false;
            } else if (window->handleFullscreenKey(event)) {
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE &&
                       !event.key.repeat) {
                if (app.onBack) app.onBack();
            } else if (event.type == SDL_WINDOWEVENT &&
                       (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        event.window.event == SDL_WINDOWEVENT_RESIZED)) {
                fitToWindow();
            } else {
                pointer.handle(event, app);
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float dt =
            static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        app.runFrame(dt);
        window->beginFrame();
        renderer.draw(scene.view(), window->drawableSize());
        window->swap();
    }
    // Closing the window is the app quitting.
    app.quit();
    return 0;
}

}  // namespace game
