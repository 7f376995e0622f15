#pragma once

#include "engine/core/Link.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Node;
}

namespace game {

// The screens and effects a level hands over to, as the board sees them. Each
// is implemented by the screen or effect of that name, which sets Instance
// while it lives; with none set the board's request is only logged.

// The victory window, with the level's stars.
class VictoryScreen {
public:
    static inline engine::Link<VictoryScreen> Instance{"VictoryScreen"};
    virtual ~VictoryScreen() = default;
    virtual void Show(int stars) = 0;
};

// The revive offer, with its reason ("out space", "out time").
class ReviveScreen {
public:
    static inline engine::Link<ReviveScreen> Instance{"ReviveScreen"};
    virtual ~ReviveScreen() = default;
    virtual void Show(const std::string& reason) = 0;
};

// Butterflies that fly off from a merged butterfly cube.
class ButterflyFlights {
public:
    static inline engine::Link<ButterflyFlights> Instance{"ButterflyFlights"};
    virtual ~ButterflyFlights() = default;
    // A butterfly at a world point showing picture cell posInTexture of a sheet.
    virtual void Fly(glm::vec3 pos_world, int posInTexture, int sheet) = 0;
};

// Coin awards: coins fly into a target (none: the coin counter) and each
// landing adds its share; done runs after the last (may be empty).
class CoinFlights {
public:
    static inline engine::Link<CoinFlights> Instance{"CoinFlights"};
    virtual ~CoinFlights() = default;
    virtual void AddCoins(int count, engine::Node* flyTargetPos, const std::string& origin,
                          std::function<void()> done) = 0;
    // For a reward shown before it flies (a chest's cards): the coins are the
    // player's at once, the counters keep the old count until FlyHeldCoins.
    virtual void HoldCoins(int count) = 0;
    virtual void FlyHeldCoins(int count, engine::Node* flyTargetPos, const std::string& origin,
                              std::function<void()> done) = 0;
};

}  // namespace game
