#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Node;
class TweenManager;
}  // namespace engine

namespace game {

enum class FlyType { Coin = 0, Star = 1 };

// Plays the bursts where flying coins and stars land. Bursts are built from
// their layouts under this manager's node, which sits in the same interface
// frame as the flying items, and pooled: a burst switches itself off when it
// is done and is handed out again. The first manager made is the instance; a
// second one does nothing.
class FlyCoinEffectManager : public engine::Component {
public:
    static inline FlyCoinEffectManager* Instance = nullptr;

    explicit FlyCoinEffectManager(engine::TweenManager& tweens);
    ~FlyCoinEffectManager() override;

    // One burst of the kind at a point of the manager's node (x and y).
    void PlayEffect(glm::vec3 position_ui, FlyType flyType);

    std::vector<engine::Node*> effectsPool_coins;
    std::string effPref_coin = "layouts/burst_coin.json";
    std::vector<engine::Node*> effectsPool_stars;
    std::string effPref_star = "layouts/burst_star.json";

private:
    engine::TweenManager& tweens;
};

}  // namespace game
