#include "screens/common/FlyCoinEffectManager.h"

#include "data/ComfortSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// Sparks in canvas units: a quick golden puff where a coin lands.
engine::ParticleBurst coinBurst() {
    return {.count = 18,
            .speed = {250.0f, 520.0f},
            .life = {0.35f, 0.6f},
            .size = {34.0f, 6.0f},
            .gravity = -900.0f,
            .drag = 3.0f,
            .colours = {{1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.95f, 0.6f, 1.0f}},
            .radius = 12.0f};
}

engine::ParticleBurst starBurst() {
    engine::ParticleBurst burst = coinBurst();
    burst.count = 22;
    burst.gravity = -300.0f;
    burst.colours = {{1.0f, 1.0f, 0.75f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f}};
    return burst;
}

engine::Node* makeBurst(engine::Node& parent, const char* name, engine::ParticleBurst burst) {
    engine::Node* node = parent.createChild(name);
    auto* rect = node->addComponent<engine::RectTransform>();
    rect->sizeDelta = glm::vec2(0.0f);
    node->addComponent<engine::ParticleSystem>(std::move(burst));
    return node;
}

}  // namespace

FlyCoinEffectManager::FlyCoinEffectManager(engine::Node& root, NodeTemplate coinTemplate,
                                           NodeTemplate starTemplate)
    : effPref_coin(coinTemplate ? std::move(coinTemplate) : NodeTemplate(makeCoinBurst)),
      effPref_star(starTemplate ? std::move(starTemplate) : NodeTemplate(makeStarBurst)),
      root(root) {
    // One serves the game: a second one claims no handle and is left unused.
    if (Instance != this) engine::Log::debug("a second FlyCoinEffectManager is ignored");
}

FlyCoinEffectManager::~FlyCoinEffectManager() = default;

engine::Node* FlyCoinEffectManager::makeCoinBurst(engine::Node& parent) {
    return makeBurst(parent, "coin burst", coinBurst());
}

engine::Node* FlyCoinEffectManager::makeStarBurst(engine::Node& parent) {
    return makeBurst(parent, "star burst", starBurst());
}

void FlyCoinEffectManager::PlayEffect(glm::vec2 position_ui, FlyType flyType) {
    // Reduced motion: no bursts of sparks.
    if (ComfortSettings::reducedMotion()) return;
    auto& pool = flyType == FlyType::Coin ? effectsPool_coins : effectsPool_stars;
    NodeTemplate& make = flyType == FlyType::Coin ? effPref_coin : effPref_star;
    engine::Node* burst = nullptr;
    for (engine::Node* candidate : pool)
        if (!candidate->activeInHierarchy()) {
            burst = candidate;
            break;
        }
    if (!burst) {
        burst = make(root);
        if (!burst) return;
        pool.push_back(burst);
    }
    burst->setLocalPosition({position_ui, 0.0f});
    burst->setActive(true);
    if (auto* particles = burst->getComponent<engine::ParticleSystem>()) particles->play();
}

void FlyCoinEffectManager::retire(std::vector<engine::Node*>& pool, float dt) {
    for (engine::Node* burst : pool) {
        if (!burst->activeSelf()) continue;
        auto* particles = burst->getComponent<engine::ParticleSystem>();
        if (particles) particles->update(dt);
        if (!particles || !particles->isPlaying()) burst->setActive(false);
    }
}

void FlyCoinEffectManager::update(float dt) {
    retire(effectsPool_coins, dt);
    retire(effectsPool_stars, dt);
}

}  // namespace game
