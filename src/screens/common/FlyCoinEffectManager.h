#pragma once

#include "engine/core/Link.h"

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/InstanceClaim.h"
#include "screens/common/UIUtils.h"

namespace engine {
class Node;
}

namespace game {

enum class FlyType { Coin = 0, Star = 1 };

// The particle bursts played where a flying coin or star lands. Bursts are
// pooled per kind: a burst node goes back to its pool by going inactive when
// its sparks are done, and the pools only grow.
class FlyCoinEffectManager {
public:
    static inline engine::Link<FlyCoinEffectManager> Instance{"FlyCoinEffectManager"};

    // root: the manager's node, in the same interface frame as the flying
    // items. Empty templates use the built-in coin and star bursts.
    explicit FlyCoinEffectManager(engine::Node& root, NodeTemplate effPref_coin = {},
                                  NodeTemplate effPref_star = {});
    ~FlyCoinEffectManager();
    FlyCoinEffectManager(const FlyCoinEffectManager&) = delete;
    FlyCoinEffectManager& operator=(const FlyCoinEffectManager&) = delete;

    // Plays one burst of the kind at a point of the interface frame.
    void PlayEffect(glm::vec2 position_ui, FlyType flyType);

    // Moves the sparks of every busy burst on and retires the finished ones.
    void update(float dt);

    // The built-in bursts: a node with a particle system.
    static engine::Node* makeCoinBurst(engine::Node& parent);
    static engine::Node* makeStarBurst(engine::Node& parent);

    std::vector<engine::Node*> effectsPool_coins;
    NodeTemplate effPref_coin;
    std::vector<engine::Node*> effectsPool_stars;
    NodeTemplate effPref_star;

private:
    void retire(std::vector<engine::Node*>& pool, float dt);
    engine::Node& root;
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<FlyCoinEffectManager> instanceClaim{Instance, this};
};

}  // namespace game
