#pragma once

#include "engine/core/Link.h"

#include <vector>

#include <glm/glm.hpp>

#include "board/LevelHandOvers.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "screens/common/UIUtils.h"

namespace engine {
class Node;
}

namespace game {

class ButterFlyController;

// Releases the butterflies that leave the board when a special cube takes part
// in a merge. Butterflies are pooled: one is made in advance, more when all
// are flying, and they return by going inactive.
class ButterFlyManager : public ButterflyFlights {
public:
    static inline engine::Link<ButterFlyManager> Instance{"ButterFlyManager"};

    // sceneRoot: where butterflies live. An empty template makes a plain
    // butterfly node with a "trail" child.
    ButterFlyManager(engine::Node& sceneRoot, engine::TweenManager& tweens, engine::Random& random,
                     NodeTemplate butterFlyPref = {});
    ~ButterFlyManager();
    ButterFlyManager(const ButterFlyManager&) = delete;
    ButterFlyManager& operator=(const ButterFlyManager&) = delete;

    // A butterfly at a world point showing picture cell posInTexture of
    // textures/sheet<sheet>.png.
    void Fly(glm::vec3 pos_world, int posInTexture, int sheet) override;

    NodeTemplate butterFlyPref;
    std::vector<ButterFlyController*> buttFlyPool;

private:
    ButterFlyController* make();

    engine::Node& sceneRoot;
    engine::TweenManager& tweens;
    engine::Random& random;
    // The board knows the butterflies by their interface.
    engine::InstanceClaim<ButterflyFlights> handle{ButterflyFlights::Instance, this};
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<ButterFlyManager> instanceClaim{Instance, this};
};

}  // namespace game
