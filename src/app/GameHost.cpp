#include "app/GameHost.h"

#include "app/GameKey.h"
#include "app/GameScene.h"
#include "app/SessionRecording.h"
#include "app/render/SceneRenderer.h"
#include "board/PictureColours.h"
#include "engine/render/Window.h"
#include "screens/level/PlayPage.h"

namespace game {

namespace {

// The window system's news about the window, for the game. A browser page
// only hides and shows; a desktop window also minimises and comes back.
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

GameHost::GameHost() = default;

GameHost::~GameHost() {
    scene_.reset();
    recording_.reset();
    app_.reset();
    renderer_.reset();
    window_.reset();
}

void GameHost::closeScene() {
    scene_.reset();
}

bool GameHost::openWindow(const engine::WindowOptions& options) {
    // The renderer goes before the window (its GL objects need the context),
    // and the background decodes on a worker thread while the window opens.
    renderer_ = std::make_unique<SceneRenderer>();
    renderer_->prefetch();
    window_ = engine::Window::open(options);
    return window_ != nullptr;
}

void GameHost::record(std::unique_ptr<SessionRecorder> writer) {
    pendingRecorder = std::move(writer);
}

void GameHost::endRecording() {
    if (recording_) recording_->end();
}

bool GameHost::buildGame(GameOptions options) {
    // The game works in drawable pixels: sharp on high-density screens.
    options.screen = window_->drawableSize();
    // A recorded run has a known seed and start clock.
    if (pendingRecorder) SessionRecording::prepare(options);
    app_ = std::make_unique<GameApp>(options);
    // The recording reads the player's values as they are before the scene.
    if (pendingRecorder)
        recording_ = std::make_unique<SessionRecording>(*app_, std::move(pendingRecorder));
    return renderer_->init();
}

void GameHost::buildScene() {
    scene_ = std::make_unique<GameScene>(*app_);
}

void GameHost::startScene(std::optional<int> level) {
    auto steps = renderer_->loadingSteps();
    for (auto& step : app_->sound->loadingSteps())
        steps.push_back(std::move(step));
    // What the first merge needs, made while the bar creeps: its stars and
    // the pictures' colours of its sparks.
    steps.push_back([] { PictureColours::preload(); });
    steps.push_back([] { PlayPage::Instance->warmStarPool(3); });
    if (level) {
        for (auto& step : steps)
            step();
    } else {
        scene_->loadingSteps = std::move(steps);
    }
    if (recording_) recording_->begin(*scene_);
    scene_->start(level);
}

bool GameHost::start(GameOptions options, std::optional<int> level) {
    if (!buildGame(std::move(options))) return false;
    buildScene();
    startScene(level);
    return true;
}

bool GameHost::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_KEYDOWN) {
        auto key = event.key.repeat ? std::nullopt : gameKeyOf(event.key.keysym.sym);
        if (key == GameKey::F11) {
            if (fullscreenKey) window_->toggleFullscreen();
        } else if (key) {
            scene_->controls().press(*key);
        }
    } else if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESIZED)
            fitToWindow();
        if (auto change = windowEventOf(event.window)) scene_->controls().windowEvent(*change);
        if (onWindowEvent) onWindowEvent();
    } else {
        pointer.handle(event, *app_);
    }
    return true;
}

bool GameHost::handleEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        open = handle(event) && open;
    return open;
}

void GameHost::step(float dt) {
    // A recorded session steps in the simulator's fixed frames.
    if (!recording_) {
        app_->runFrame(dt);
        return;
    }
    for (int n = recording_->framesFor(dt); n > 0; --n)
        app_->runFrame(SessionRecording::FrameStep);
}

void GameHost::draw() {
    window_->beginFrame();
    renderer_->draw(scene_->view(), window_->drawableSize());
}

void GameHost::frame(float dt) {
    step(dt);
    draw();
}

void GameHost::fitToWindow() {
    glm::ivec2 size = window_->size(), pixels = window_->drawableSize();
    pointer.setWindowSize(size.x, size.y);
    pointer.setPixelScale(size.x > 0 ? static_cast<float>(pixels.x) / size.x : 1.0f);
    app_->setScreenSize(pixels);
}

}  // namespace game
