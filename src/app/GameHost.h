#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>

#include "app/GameApp.h"
#include "app/PointerEvents.h"

namespace engine {
class Window;
struct WindowOptions;
}  // namespace engine

namespace game {

class GameScene;
class SceneRenderer;
class SessionRecorder;
class SessionRecording;

// The game in a window of its own, as the desktop and the browser both run it:
// the window, the renderer, the game and its scene, built in that order, and
// the window system's events turned into the game's. Each host keeps only its
// own part: the desktop its loop, placement and capture; the browser its
// frame callback and storage.
class GameHost {
public:
    GameHost();
    // GL objects go before the context, the scene before the services it uses.
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Opens the window; the background starts decoding meanwhile. False when
    // no window (no GL context) can be had.
    bool openWindow(const engine::WindowOptions& options);
    // Records the session into `writer` as a simulator script that replays
    // it; asked before buildGame. The game then steps in fixed frames.
    void record(std::unique_ptr<SessionRecorder> writer);
    // The recording under way, or none.
    SessionRecording* recording() const { return recording_.get(); }
    // The app has quit: the recording writes its last frames and its end.
    void endRecording();
    // Builds the game in the window, at its drawable size, and readies the
    // renderer; false when the renderer fails.
    bool buildGame(GameOptions options);
    // Builds the game's scene (its screens, board and services).
    void buildScene();
    // Starts the scene: on the loading screen, which loads the art a step a
    // frame, or at the level asked for, with the art loaded at once.
    void startScene(std::optional<int> level);
    // All three in a row; false when the renderer fails.
    bool start(GameOptions options, std::optional<int> level);
    // Takes the scene down ahead of the rest, so that what a host built on
    // the game (a session recording) can go before the game does.
    void closeScene();

    // One event of the window system: keys, the pointer, the window's size,
    // focus and visibility. False for the window closing.
    bool handle(const SDL_Event& event);
    // Every event waiting; false when one of them closes the window.
    bool handleEvents();
    // Steps the game dt seconds.
    void step(float dt);
    // Draws the frame (the caller shows it).
    void draw();
    // A step and its drawing.
    void frame(float dt);
    // Follows the window's size in pointer units and in pixels.
    void fitToWindow();

    engine::Window& window() { return *window_; }
    GameApp& app() { return *app_; }
    GameScene& scene() { return *scene_; }
    SceneRenderer& renderer() { return *renderer_; }

    // F11 toggles the window's full screen; in a browser it is the browser's own.
    bool fullscreenKey = true;
    // Runs after each event about the window (the desktop keeps its placement).
    std::function<void()> onWindowEvent;

private:
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<SessionRecorder> pendingRecorder;
    std::unique_ptr<SessionRecording> recording_;
    std::unique_ptr<GameScene> scene_;
    PointerEvents pointer;
};

}  // namespace game
