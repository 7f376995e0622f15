#pragma once

#include <cstdlib>
#include <memory>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "app/render/SceneRenderer.h"
#include "engine/render/Window.h"

namespace game::testing {

// The whole game drawn on an offscreen window, as the window starts it but on
// a memory store, without sound and with a fixed clock: for the tests and
// benches that look at what the renderer draws.
class RenderedGame {
public:
    // None when no OpenGL context (or no renderer on it) can be made.
    static std::unique_ptr<RenderedGame> open(glm::ivec2 size, unsigned long long seed) {
        setenv("LP_NUM_THREADS", "2", 0);
        engine::WindowOptions options;
        options.width = size.x;
        options.height = size.y;
        options.resizable = options.highDpi = options.vsync = false;
        std::unique_ptr<engine::Window> window = engine::Window::open(options);
        if (!window) return nullptr;
        std::unique_ptr<RenderedGame> game(new RenderedGame(std::move(window), seed));
        if (!game->rendererReady) return nullptr;
        return game;
    }

    // Draws a view of the scene and returns the pixels drawn.
    engine::Bitmap draw(const SceneView& view) {
        window->beginFrame();
        renderer.draw(view, window->drawableSize());
        return window->readPixels();
    }
    // Draws the scene as the window shows it, without reading it back.
    void drawFrame() {
        window->beginFrame();
        renderer.draw(scene.view(), window->drawableSize());
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            app.runFrame(1.0f / 60.0f);
    }

    std::unique_ptr<engine::Window> window;
    GameApp app;
    SceneRenderer renderer;
    // The renderer is ready (its loading steps run) before the scene is built.
    bool rendererReady;
    GameScene scene;

private:
    RenderedGame(std::unique_ptr<engine::Window> opened, unsigned long long seed)
        : window(std::move(opened)),
          app(optionsFor(window->drawableSize(), seed)),
          rendererReady(prepare(renderer)),
          scene(app) {}

    static GameOptions optionsFor(glm::ivec2 screen, unsigned long long seed) {
        GameOptions options;
        options.seed = seed;
        options.memoryPrefs = true;
        options.audio = false;
        options.clockStart = engine::DateTime::fromFields(2026, 6, 1, 12);
        options.screen = screen;
        return options;
    }
    static bool prepare(SceneRenderer& renderer) {
        if (!renderer.init()) return false;
        for (auto& step : renderer.loadingSteps())
            step();
        return true;
    }
};

}  // namespace game::testing
