#include "screens/home/ButterFlyManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "screens/home/ButterFlyController.h"

namespace game {

namespace {

engine::Node* plainButterfly(engine::Node& parent) {
    engine::Node* node = parent.createChild("butterfly");
    node->createChild("trail");
    return node;
}

}  // namespace

ButterFlyManager::ButterFlyManager(engine::Node& sceneRoot, engine::TweenManager& tweens,
                                   engine::Random& random, NodeTemplate pref)
    : butterFlyPref(pref ? std::move(pref) : NodeTemplate(plainButterfly)),
      sceneRoot(sceneRoot),
      tweens(tweens),
      random(random) {
    // One serves the game: a second one claims no handle and is left unused.
    if (Instance != this) engine::Log::debug("a second ButterFlyManager is ignored");
    make();
}

ButterFlyManager::~ButterFlyManager() = default;

ButterFlyController* ButterFlyManager::make() {
    engine::Node* node = butterFlyPref(sceneRoot);
    if (!node) return nullptr;
    node->setActive(false);
    auto* controller = node->getComponent<ButterFlyController>();
    if (!controller) controller = node->addComponent<ButterFlyController>(tweens, random);
    if (!controller->trail) controller->trail = node->find("trail");
    buttFlyPool.push_back(controller);
    return controller;
}

void ButterFlyManager::Fly(glm::vec3 pos_world, int posInTexture, int sheet) {
    ButterFlyController* free = nullptr;
    for (ButterFlyController* butterfly : buttFlyPool)
        // One that waits hidden before its take-off is not free.
        if (!butterfly->node()->activeSelf() && !butterfly->isFlying()) {
            free = butterfly;
            break;
        }
    if (!free) free = make();
    if (free) free->Fly(pos_world, posInTexture, sheet);
}

}  // namespace game
