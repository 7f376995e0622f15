#include "screens/home/FlyCoinEffectManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/home/UiBurst.h"

namespace game {

FlyCoinEffectManager::FlyCoinEffectManager(engine::TweenManager& tweens) : tweens(tweens) {
    if (!Instance) Instance = this;
}

FlyCoinEffectManager::~FlyCoinEffectManager() {
    if (Instance == this) Instance = nullptr;
}

void FlyCoinEffectManager::PlayEffect(glm::vec3 position_ui, FlyType flyType) {
    if (Instance != this) return;
    auto& pool = flyType == FlyType::Coin ? effectsPool_coins : effectsPool_stars;
    const std::string& prefab = flyType == FlyType::Coin ? effPref_coin : effPref_star;

    engine::Node* burst = nullptr;
    for (engine::Node* candidate : pool)
        if (!candidate->activeSelf()) {
            burst = candidate;
            break;
        }
    if (!burst) {
        burst = engine::LayoutLoader::load(prefab, *node());
        if (!burst) {
            engine::Log::error("the burst " + prefab + " could not be made");
            return;
        }
        burst->addComponent<UiBurst>(tweens);
        pool.push_back(burst);
    }
    burst->setLocalPosition(glm::vec3(position_ui.x, position_ui.y, 0));
    burst->setActive(true);
    burst->getComponent<UiBurst>()->play();
}

}  // namespace game
