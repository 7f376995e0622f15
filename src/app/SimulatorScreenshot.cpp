// The simulator's screenshots: the window and the renderer open at the first
// one, so a run that takes none never opens GL.
#include "app/GameScene.h"
#include "app/Simulator.h"
#include "app/render/SceneRenderer.h"
#include "engine/render/Window.h"

namespace game {

bool Simulator::openRenderer() {
    if (renderer) return true;
    if (!render || triedRenderer) return false;
    triedRenderer = true;
    engine::WindowOptions windowOptions;
    windowOptions.width = renderScreen.x;
    windowOptions.height = renderScreen.y;
    windowOptions.resizable = windowOptions.highDpi = windowOptions.vsync = false;
    window = engine::Window::open(windowOptions);
    if (!window) return false;
    renderer = std::make_unique<SceneRenderer>();
    if (!renderer->init()) {
        renderer.reset();
        return false;
    }
    for (auto& step : renderer->loadingSteps())
        step();
    return true;
}

bool Simulator::screenshot(const std::string& file, std::string& error) {
    if (!openRenderer() || !window) {
        error = "screenshot needs --render";
        return false;
    }
    window->beginFrame();
    renderer->draw(scene->view(), window->drawableSize());
    if (!window->savePixels(file)) {
        error = "could not write " + file;
        return false;
    }
    return true;
}

}  // namespace game
