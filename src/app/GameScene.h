#pragma once

#include <memory>
#include <optional>

#include "app/GameApp.h"
#include "app/render/SceneRenderer.h"

namespace game {

// The game scene as an editor would have saved it: the board, the tray, the
// platform and every screen, built under the app's world and canvas and wired
// to each other.
class GameScene {
public:
    explicit GameScene(GameApp& app);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Starts at a level, or at the home screen when none is given.
    void start(std::optional<int> level);
    SceneView view();

private:
    GameApp& app;
};

}  // namespace game
