#pragma once

#include <functional>
#include <string>

#include "board/LevelHandOvers.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "screens/home/UIUtils.h"

namespace engine {
class Node;
}

namespace game {

// Grants coins with a flight: a handful of coin pictures fly into the coin
// counter and each landing adds its share, so the counters tick up with the
// landings. Callers never add the coins themselves.
class CoinAward : public CoinFlights {
public:
    static constexpr int CoinsPerPicture = 50;
    static constexpr int MinPictures = 5;
    static constexpr int MaxPictures = 10;

    // flyCoinPrefab: the flying coin (its first child image is the picture);
    // coinCounter: where coins fly when the caller names no target (may be null).
    CoinAward(engine::TweenManager& tweens, engine::Random& random, NodeTemplate flyCoinPrefab,
              engine::Node* coinCounter = nullptr);

    // How many coin pictures fly for an award of `count`.
    static int picturesFor(int count);

    // Flies the coins into flyTargetPos (usually "coin fly target" on the coin
    // counter); origin names the source for analytics. onFlyCompleted (may be
    // empty) runs after the last landing.
    void AddCoins(int count, engine::Node& flyTargetPos, const std::string& origin,
                  std::function<void()> onFlyCompleted);
    // The same, into the coin counter when flyTargetPos is null; with neither,
    // the coins are granted at once without a flight.
    void AddCoins(int count, engine::Node* flyTargetPos, const std::string& origin,
                  std::function<void()> onFlyCompleted) override;

private:
    engine::TweenManager& tweens;
    engine::Random& random;
    NodeTemplate flyCoinPrefab;
    engine::Node* coinCounter;
    // The board knows the coin flights by their interface.
    engine::InstanceClaim<CoinFlights> handle{CoinFlights::Instance, this};
};

}  // namespace game
