#include "app/GameScene.h"

namespace game {

GameScene::GameScene(GameApp& app) : app(app) {}

GameScene::~GameScene() = default;

void GameScene::start(std::optional<int>) {}

SceneView GameScene::view() {
    SceneView v;
    v.world = &app.world();
    v.canvas = &app.canvas();
    v.camera = &app.camera;
    return v;
}

}  // namespace game
